// How a front end reads letters: the seam through which the typed-case rule
// and the speller's look-up learn which characters are letters, which are
// capitals, and how letters are raised. The engine itself knows A to Z.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenvar {

/// What one character is to the case rules.
enum class LetterKind {
  kNone,     ///< no letter: a digit, an apostrophe, a blank, a byte that is no character
  kSmall,    ///< a letter that is no capital (small, or of a script without case)
  kCapital,  ///< a capital (or title-case) letter
};

/// One character as a reading sees it.
struct ReadCharacter {
  LetterKind kind = LetterKind::kNone;
  size_t length = 1;  ///< its bytes, at least one
};

/// A way of reading the letters of UTF-8 text.
class Letters {
 public:
  virtual ~Letters() = default;

  /// The character at the start of `text`, which is not empty.
  [[nodiscard]] virtual ReadCharacter Read(std::string_view text) const = 0;
  /// `text` with its letters raised to capitals; other bytes as they stand.
  [[nodiscard]] virtual std::string Upper(std::string_view text) const = 0;
  /// The key under which spellings the reading counts as alike meet: at
  /// least in capitals, and without accents where the reading knows them.
  [[nodiscard]] virtual std::string Fold(std::string_view text) const = 0;
  /// True when the reading knows letters beyond ASCII, which the word
  /// list's own look-up (the case of A to Z aside, bytes as they are) cannot match.
  [[nodiscard]] virtual bool KnowsBeyondAscii() const = 0;
};

/// The engine's reading: A to Z are capitals; a to z, and each byte beyond
/// ASCII, small letters (the latter never raised); every other byte is no
/// letter.
const Letters& AsciiLetters();

}  // namespace quenvar
