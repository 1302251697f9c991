// A slow, literal model of the ranking of suggestions, for differential
// tests: whole tables, maps by spelling and wide arithmetic, no shortcuts.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quenvar::literal {

/// `text` with a to z raised to capitals, byte by byte.
std::string Capitals(std::string text);

/// The optimal string alignment distance by the textbook table, every cell,
/// after raising a to z to capitals.
uint32_t OsaDistance(const std::string& a, const std::string& b);

/// What the ranking reads besides the candidates, keyed by spelling in capitals.
struct RankingData {
  std::map<std::string, int> frequency;  ///< missing: 0
  std::set<std::string> never_suggest;
  int64_t score_gap_weight = 0;
  int64_t edit_distance_weight = 0;
  int64_t frequency_weight = 0;
  int64_t capitals_weight = 0;  ///< an entry's capital the word typed in small letters lacks
};

/// One candidate of recognition: the entry and its score.
struct ScoredEntry {
  std::string text;
  int32_t score = 0;
};

/// The entries of `candidates` (recognition's order, best first) as the
/// ranking orders them for `word`, at most `count`.
std::vector<std::string> RankedEntries(const std::string& word,
                                       const std::vector<ScoredEntry>& candidates,
                                       const RankingData& data, size_t count);

}  // namespace quenvar::literal
