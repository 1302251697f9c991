// The score of one candidate against the word being recognized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/letter_profile.h"
#include "engine/weight_set.h"

namespace quenvar {

/// The shorter of two lengths as a whole percentage of the longer one,
/// truncated. Wraps like 32-bit arithmetic; a zero divisor gives 0.
int32_t LengthRatio(int32_t a, int32_t b);

/// The LengthRatio of equal lengths, which no two lengths of a word and an
/// entry exceed.
inline constexpr int32_t kFullLengthRatio = 100;

/// The LengthRatio of a word of `word_total` letters and an entry
/// `entry_length` bytes long, from 0 to kFullLengthRatio.
int32_t CandidateLengthRatio(int32_t word_total, size_t entry_length);

/// Whether an entry `entry_length` bytes long is a candidate for a word of
/// `word_total` letters: their CandidateLengthRatio reaches `min_ratio`.
bool PassesLengthFilter(int32_t word_total, size_t entry_length, int32_t min_ratio);

/// A word ready for scoring: upper-cased, trimmed, and its letter profile.
struct PreparedWord {
  std::string text;
  ApproximizerClass profile;

  /// Empty `text` for a word of nothing but the bytes 0 to 32.
  static PreparedWord From(std::string_view word);
  /// The letter whose lists give candidates, or 0 when the end is no letter.
  char FirstLetter() const;
  char LastLetter() const;
};

/// The five terms of a score, each wrapped to signed 32 bits.
struct ScoreTerms {
  int32_t first_letter = 0;
  int32_t last_letter = 0;
  int32_t length = 0;
  int32_t letters = 0;
  int32_t positions = 0;

  /// The sum of the terms with two's-complement wrap-around.
  int32_t Total() const;
};

/// Scores `candidate` (a dictionary entry with its profile) against `word`.
ScoreTerms ScoreCandidate(const PreparedWord& word, std::string_view candidate,
                          const ApproximizerClass& candidate_profile,
                          const WeightSet& weights);

}  // namespace quenvar
