// Learning a context model from text: counting which word follows which,
// then smoothing the counts into probabilities.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/context_model_file.h"

namespace quenvar {

/// Counts the word pairs of sentences and turns them into a model's tables.
class ContextLearner {
 public:
  /// Learns each sentence of `line`, cut as ForEachSentence cuts it.
  void AddLine(std::string_view line);
  /// Learns one sentence: its words in order, between its start and end.
  void AddSentence(std::span<const std::string_view> words);

  /// The model of everything learned: interpolated Kneser-Ney, the discount
  /// estimated from how many pairs were seen once and twice; and a letter
  /// model of the words learned, each counted once, so that a rare word
  /// weighs as much as a common one in what words look like. Throws
  /// ContextModelError when the pairs are too many for a model file.
  [[nodiscard]] ContextTables Tables() const;

  uint64_t Sentences() const { return sentences_; }
  uint64_t Words() const { return words_; }

 private:
  uint32_t WordNumber(std::string_view word);
  void CountLetters(std::string_view word);

  std::unordered_map<uint64_t, uint32_t> number_of_hash_;
  std::vector<uint64_t> hash_of_number_;  ///< beside the word numbers from 2 on
  std::vector<uint64_t> times_seen_;      ///< per word number
  std::unordered_map<uint64_t, uint64_t> pair_counts_;  ///< (previous << 32 | word)
  std::vector<uint64_t> letter_counts_ = std::vector<uint64_t>(kLetterKinds * kLetterKinds * kLetterKinds);
  uint64_t sentences_ = 0;
  uint64_t words_ = 0;
};

}  // namespace quenvar
