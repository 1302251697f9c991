// The dictionary and the recognition of words and lines against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/approximizer.h"
#include "engine/candidate_index.h"
#include "engine/exact_index.h"
#include "engine/huge_page_allocator.h"
#include "engine/score.h"
#include "engine/weight_set.h"

namespace quenvar {

/// One ranked suggestion: an entry of the word list and its score.
struct Suggestion {
  uint32_t index = 0;     ///< place of the entry in AllWords()
  std::string_view text;  ///< the entry as stored; valid until the next load
  int32_t score = 0;

  bool operator==(const Suggestion&) const = default;
};

/// A word list indexed by first and last letter, with a letter profile for
/// every entry, and the recognizer that matches typed words against it.
class QuenvarClass {
 public:
  QuenvarClass() = default;
  // Entries point into the class's own copy of the file text.
  QuenvarClass(const QuenvarClass&) = delete;
  QuenvarClass& operator=(const QuenvarClass&) = delete;
  QuenvarClass(QuenvarClass&&) = default;
  QuenvarClass& operator=(QuenvarClass&&) = default;

  /// Replaces the dictionary with the lines of `file_name`. Throws
  /// FileOpenError, leaving the dictionary as it was, when it cannot be read.
  void LoadWords(const std::string& file_name);
  /// Replaces the dictionary with the lines of `text` (word-file rules).
  void LoadWordsFromText(std::string_view text);

  /// The best entry for `word`, or `word` itself as passed in when nothing
  /// scores high enough; the empty string for a blank word.
  std::string RecognizeWord(std::string_view word, const WeightSet& weights) const;
  /// RecognizeWord with the process-wide weights.
  std::string RecognizeWord(std::string_view word) const;

  /// The `count` best entries for `word`, best first, ties in list order:
  /// exactly what scoring every candidate and sorting gives, whatever the
  /// scores (MinimumScore cuts nothing). A word that the exact look-up finds
  /// gets that entry alone; a blank word gets none. The first suggestion is
  /// what RecognizeWord returns whenever it accepts a candidate.
  [[nodiscard]] std::vector<Suggestion> Suggest(std::string_view word, size_t count,
                                                const WeightSet& weights) const;

  /// The indexes of every entry that RecognizeWord would score for `word`,
  /// each once, in scoring order. Slow: for explaining, not for recognizing.
  std::vector<uint32_t> CandidatesOf(const PreparedWord& word, const WeightSet& weights) const;

  /// Every word of `line` recognized, joined with single blanks.
  std::string RecognizeLine(std::string_view line, const WeightSet& weights) const;
  /// RecognizeLine with the process-wide weights.
  std::string RecognizeLine(std::string_view line) const;

  /// A copy of every entry once, in list order, spelled as first seen in
  /// the file.
  std::vector<std::string> AllWords() const;
  /// The number of entries.
  size_t WordCount() const { return words_.size(); }
  /// Entry `index` of AllWords(), without copying.
  std::string_view Word(size_t index) const { return words_[index]; }
  /// The letter profile of AllWords()[index].
  const ApproximizerClass& ProfileOf(size_t index) const { return profiles_[index]; }
  /// The index in AllWords() of the entry equal to `word` ignoring case.
  std::optional<size_t> IndexOf(std::string_view word) const;
  /// The entries whose first character, upper-cased, is `letter`, in order.
  std::vector<std::string_view> FirstLetterWords(char letter) const;
  /// The entries whose last character, upper-cased, is `letter`, in order.
  std::vector<std::string_view> LastLetterWords(char letter) const;

 private:
  /// Builds the dictionary over `text`, which it keeps.
  void Build(BigVector<char> text);

  BigVector<char> text_;
  BigVector<std::string_view> words_;
  BigVector<ApproximizerClass> profiles_;
  CandidateIndex index_;
  ExactIndex exact_;
};

}  // namespace quenvar
