// The dictionary and the recognition of words and lines against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/approximizer.h"
#include "engine/candidate_index.h"
#include "engine/score.h"
#include "engine/weight_set.h"

namespace quenvar {

/// A word list indexed by first and last letter, with a letter profile for
/// every entry, and the recognizer that matches typed words against it.
class QuenvarClass {
 public:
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

  /// Every word of `line` recognized, joined with single blanks.
  std::string RecognizeLine(std::string_view line, const WeightSet& weights) const;
  /// RecognizeLine with the process-wide weights.
  std::string RecognizeLine(std::string_view line) const;

  /// Every entry once, in list order, spelled as first seen in the file.
  const std::vector<std::string>& AllWords() const { return words_; }
  /// The letter profile of AllWords()[index].
  const ApproximizerClass& ProfileOf(size_t index) const { return profiles_[index]; }
  /// The index in AllWords() of the entry equal to `word` ignoring case.
  std::optional<size_t> IndexOf(std::string_view word) const;
  /// The entries whose first character, upper-cased, is `letter`, in order.
  std::vector<std::string_view> FirstLetterWords(char letter) const;
  /// The entries whose last character, upper-cased, is `letter`, in order.
  std::vector<std::string_view> LastLetterWords(char letter) const;

 private:
  std::vector<std::string> words_;
  std::vector<ApproximizerClass> profiles_;
  CandidateIndex index_;
};

}  // namespace quenvar
