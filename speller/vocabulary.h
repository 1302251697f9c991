// Words a checker accepts although the word list lacks them: words of the
// trade, rarer words of prose, names. Accepting is not suggesting: nothing
// here is ever offered in place of a misspelling, and `correct` never sees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_bytes.h"
#include "engine/letters.h"

namespace quenvar {

/// A vocabulary is a word file kept by hand or by a script, never huge.
inline constexpr FileKind kVocabularyFile{"vocabulary", 64 * kMebibyte};

/// The header line that makes a vocabulary's words right only in their
/// typed cases (as listed, capitalised, in capitals), whatever the checker's
/// own case rule: a list of names, where "kowalski" is seldom "Kowalski".
inline constexpr std::string_view kTypedCaseLine = "# case: typed";

/// The words of one vocabulary file. Never changes once built, so any
/// number of threads may read it.
class Vocabulary {
 public:
  /// The words of `text`: one a line, blank lines and `#` lines passed
  /// over (kTypedCaseLine among them sets TypedCaseOnly).
  explicit Vocabulary(std::string text);

  /// True when the vocabulary lists `word`: in any case of A to Z when
  /// `any_case` and the vocabulary allows it, else in one of its typed cases.
  [[nodiscard]] bool Holds(std::string_view word, bool any_case, const Letters& letters) const;

  /// True when a header line asks for typed cases alone.
  bool TypedCaseOnly() const { return typed_case_only_; }
  size_t Size() const { return words_.size(); }

 private:
  /// A word as listed: its place in text_.
  struct Place {
    uint32_t offset;
    uint32_t length;
  };
  std::string_view WordAt(Place place) const { return std::string_view(text_).substr(place.offset, place.length); }

  /// The file's text, which the words point into: a vocabulary of a
  /// hundred thousand words takes a megabyte or two, not a node apiece.
  std::string text_;
  /// The words, ordered by their capitals of A to Z, each spelling once.
  std::vector<Place> words_;
  /// One bit per hash of a word's capitals, sixteen bits a word: most words
  /// asked about are in no vocabulary, and this says so without a search.
  std::vector<uint64_t> filter_;
  bool typed_case_only_ = false;
};

/// The vocabulary in the file `path`, read once and shared with every
/// caller in the process that asks for the same unchanged file while one
/// of them holds it. Throws FileOpenError when it cannot be read.
std::shared_ptr<const Vocabulary> SharedVocabulary(const std::string& path);

}  // namespace quenvar
