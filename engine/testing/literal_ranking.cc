/*
 * Ranks recognition's candidates for a typed word by one weighted value per candidate. The
 * distance and the table look-ups ignore case, while the capitals term reads the raw spellings.
 * Candidates must arrive best first, because the first one's score is the base for the score gaps.
 */
#include "engine/testing/literal_ranking.h"

#include <algorithm>
#include <tuple>

namespace quenvar::literal {

std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

uint32_t OsaDistance(const std::string& a_text, const std::string& b_text) {
  const std::string a = Capitals(a_text);
  const std::string b = Capitals(b_text);
  // Cell d[i][j] is the distance between the first i bytes of a and the first j of b; row and
  // column 0 stand for an empty prefix.
  std::vector<std::vector<uint32_t>> d(a.size() + 1, std::vector<uint32_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<uint32_t>(i);
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<uint32_t>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two swapped neighbours cost one step instead of two: TEH against THE takes d[1][1] + 1 =
      // 1. The guards keep i - 2 and j - 2 from going below zero.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::vector<std::string> RankedEntries(const std::string& word,
                                       const std::vector<ScoredEntry>& candidates,
                                       const RankingData& data, size_t count) {
  if (candidates.empty()) return {};
  const int64_t best = candidates.front().score;
  // (value, place in recognition's order, entry): sorting by value downwards
  // and then place upwards is the ranking.
  std::vector<std::tuple<__int128, size_t, std::string>> rows;
  for (size_t place = 0; place < candidates.size(); ++place) {
    const ScoredEntry& candidate = candidates[place];
    const std::string key = Capitals(candidate.text);
    // A listed entry stays in when it is the typed word itself, in whatever case.
    if (data.never_suggest.count(key) != 0 && key != Capitals(word)) continue;
    // The floor of 0 gives no bonus to an entry that scores above the first.
    const int64_t gap = std::min<int64_t>(std::max<int64_t>(best - candidate.score, 0), 2147483647);
    // Distances count up to 32: beyond that no word is a slip of another.
    const int64_t distance = std::min<uint32_t>(OsaDistance(word, candidate.text), 32);
    const auto found = data.frequency.find(key);
    const int64_t frequency = found == data.frequency.end() ? 0 : found->second;
    const bool word_in_small_letters = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool entry_has_capital = std::any_of(candidate.text.begin(), candidate.text.end(),
                                               [](char c) { return c >= 'A' && c <= 'Z'; });
    const __int128 value = __int128{data.frequency_weight} * frequency -
                           __int128{data.score_gap_weight} * gap -
                           __int128{data.edit_distance_weight} * distance -
                           __int128{data.capitals_weight} * (word_in_small_letters && entry_has_capital);
    // Negated so that the ascending sort puts the highest value first; places are unique, so the
    // spelling never decides a tie.
    rows.emplace_back(-value, place, candidate.text);
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> ranked;
  for (size_t i = 0; i < rows.size() && i < count; ++i) ranked.push_back(std::get<2>(rows[i]));
  return ranked;
}

}  // namespace quenvar::literal
