// The context model: how likely each word is after the word before it,
// learned from text, for choosing among corrections by their neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/context_model_file.h"
#include "engine/file_bytes.h"
#include "engine/huge_page_allocator.h"

namespace quenvar {

/// A context model file: the shipped one is 4 MB; one learned from a
/// corpus of a billion words would hold some hundreds of millions of bytes.
inline constexpr FileKind kContextModelFile{"context model", 1024 * kMebibyte};

/// The least SpellingLogProbability: that of a word of some 30,000 letters.
inline constexpr int32_t kLeastSpellingLog = -(1 << 30);

/// A word as the model knows it: a number from ContextModel::Find.
using ContextWord = uint32_t;
/// The start and the end of a sentence, as words.
inline constexpr ContextWord kSentenceStart = 0;
inline constexpr ContextWord kSentenceEnd = 1;
/// Any word the model never learned.
inline constexpr ContextWord kUnseenWord = 0xFFFF'FFFF;

/// A word bigram model, smoothed by interpolated Kneser-Ney: every pair of
/// words has a probability, the pairs never seen in training one that
/// follows from how freely the first word combines and how many words the
/// second follows. Words compare ignoring the case of A to Z.
class ContextModel {
 public:
  /// An empty model: every word unseen, every word as likely as any other.
  ContextModel() = default;
  /// The model of `tables`. Throws ContextModelError for tables that no
  /// sound file would hold.
  explicit ContextModel(const ContextTables& tables);
  /// The model of the file `bytes`, read in place. Throws ContextModelError
  /// unless CheckContextFile passes it.
  explicit ContextModel(BigVector<char> bytes);

  /// Reads the model file `file_name`. Throws ContextModelError, its
  /// message naming the file, when it cannot be read or is no sound model.
  static ContextModel Read(const std::string& file_name);

  /// The number of `word`, or kUnseenWord.
  [[nodiscard]] ContextWord Find(std::string_view word) const;
  /// ln P(word | previous) in units of 1/1024, at most 0; either word may
  /// be unseen.
  [[nodiscard]] int32_t LogProbability(ContextWord previous, ContextWord word) const;
  /// Whether training saw `word` right after `previous`.
  [[nodiscard]] bool SawPair(ContextWord previous, ContextWord word) const;
  /// ln P(`word` as a word) by the letter model, in units of 1/1024, from
  /// kLeastSpellingLog to 0: each letter after the two before it, then the
  /// word's end. Bytes other than letters are passed over; 0 without a
  /// letter model.
  [[nodiscard]] int32_t SpellingLogProbability(std::string_view word) const;
  /// How often training saw `word` (at most 65535; 0 when unseen).
  [[nodiscard]] uint32_t TimesSeen(ContextWord word) const;
  /// The words learned, the start and end of a sentence not counted.
  [[nodiscard]] size_t LearnedWords() const;
  /// The word pairs that have a probability of their own.
  [[nodiscard]] size_t Pairs() const { return layout_.pair_word.count; }
  /// The mean SpellingLogProbability of the learned words.
  [[nodiscard]] int32_t TypicalSpellingLog() const { return layout_.typical_spelling_log; }

  /// A copy of the model's arrays.
  [[nodiscard]] ContextTables Tables() const;

 private:
  /// Where `word` stands among the followers of `previous`, or -1.
  [[nodiscard]] int64_t PairIndex(ContextWord previous, ContextWord word) const;
  /// Item `index` of the array at `place`.
  template <class T>
  T At(FileArrayPlace place, size_t index) const {
    return ItemAt<T>(bytes_, place, index);
  }
  size_t Words() const { return layout_.unigram_log.count; }

  BigVector<char> bytes_;  ///< the whole file, checked; empty for an empty model
  ContextFileLayout layout_;
};

/// The place of each letter triple in ContextTables::letter_log: `first`
/// and `second` the letters before `letter`, each 0 for the edge of the
/// word or 1 to 26 for A to Z.
inline size_t LetterTriple(size_t first, size_t second, size_t letter) {
  return (first * kLetterKinds + second) * kLetterKinds + letter;
}

/// The letter-model number of byte `c`: 1 to 26 for a to z and A to Z, 0
/// for any other.
size_t LetterModelNumber(char c);

/// The hash by which the model finds `word`: of its bytes with a to z
/// raised to A to Z.
uint64_t ContextWordHash(std::string_view word);

}  // namespace quenvar
