#include "engine/score.h"

#include <algorithm>
#include <limits>

#include "engine/text.h"

namespace quenvar {
namespace {

// Scores are signed 32-bit and wrap; unsigned arithmetic gives the same bits
// without the undefined behaviour of signed overflow.
uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }
int32_t Signed(uint32_t bits) { return static_cast<int32_t>(bits); }

int32_t LetterTerm(const ApproximizerClass& word,
                   const ApproximizerClass& candidate,
                   const WeightSet& weights) {
  uint32_t sum = 0;
  for (int letter = 0; letter < 26; ++letter) {
    const uint32_t w = word.LetterCounts[letter];
    const uint32_t c = candidate.LetterCounts[letter];
    if (c == 0) continue;
    if (w == 0) {
      sum -= c * Bits(weights.WrongLetter);
      continue;
    }
    sum += std::min(w, c) * Bits(weights.RightLetter);
    sum -= (std::max(w, c) - std::min(w, c)) * Bits(weights.NotRightLetter);
  }
  return Signed(sum);
}

int32_t PositionTerm(std::string_view word, std::string_view candidate,
                     int32_t right_let_pos) {
  const size_t common = std::min(word.size(), candidate.size());
  uint32_t matches = 0;
  for (size_t p = 0; p < common; ++p) {
    if (UpCase(candidate[p]) == word[p]) ++matches;
  }
  return Signed(matches * Bits(right_let_pos));
}

int32_t Either(bool condition, int32_t bonus, int32_t penalty) {
  return condition ? bonus : Signed(0u - Bits(penalty));
}

}  // namespace

int32_t LengthRatio(int32_t a, int32_t b) {
  int32_t part = a;
  int32_t whole = b;
  if (b < a) std::swap(part, whole);
  if (whole == 0) return 0;
  const int32_t scaled = Signed(Bits(part) * 100u);
  if (whole == -1) return Signed(0u - Bits(scaled));  // INT_MIN / -1 wraps
  return scaled / whole;
}

PreparedWord PreparedWord::From(std::string_view word) {
  PreparedWord prepared;
  prepared.text = std::string(Trim(UpperCase(word)));
  prepared.profile = MakeApproximizer(prepared.text);
  return prepared;
}

char PreparedWord::FirstLetter() const {
  return !text.empty() && IsLetter(text.front()) ? text.front() : 0;
}

char PreparedWord::LastLetter() const {
  return !text.empty() && IsLetter(text.back()) ? text.back() : 0;
}

int32_t ScoreTerms::Total() const {
  return Signed(Bits(first_letter) + Bits(last_letter) + Bits(length) +
                Bits(letters) + Bits(positions));
}

ScoreTerms ScoreCandidate(const PreparedWord& word, std::string_view candidate,
                          const ApproximizerClass& candidate_profile,
                          const WeightSet& weights) {
  const char first = word.FirstLetter();
  const char last = word.LastLetter();
  const bool in_first_list =
      first != 0 && !candidate.empty() && UpCase(candidate.front()) == first;
  const bool in_last_list =
      last != 0 && !candidate.empty() && UpCase(candidate.back()) == last;
  ScoreTerms terms;
  terms.first_letter =
      Either(in_first_list, weights.RightFirstLet, weights.NotRightFirstLet);
  terms.last_letter =
      Either(in_last_list, weights.RightLastLet, weights.NotRightLastLet);
  terms.length = Either(word.profile.LetterTotal == candidate_profile.LetterTotal,
                        weights.RightLength, weights.RightLength);
  terms.letters = LetterTerm(word.profile, candidate_profile, weights);
  terms.positions = PositionTerm(word.text, candidate, weights.RightLetPos);
  return terms;
}

}  // namespace quenvar
