// A word file, a frequency file, a never-suggest list and a word: the engine
// reads the two data files and ranks suggestions for the word, and must
// agree with a literal reading of the files and the literal ranking. A
// frequency file that the engine calls damaged must hold a line that is not
// "entry<TAB>1..255" (or a NUL byte), and one it accepts must hold none.
//
// Input: the weights (last bytes), the word file, the frequency file and
// the never-suggest list (each a random-length string), then the word.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/suggestion_ranking.h"
#include "engine/testing/literal_ranking.h"
#include "engine/word_frequencies.h"
#include "fuzz/fuzz_support.h"

namespace quenvar::fuzz {
namespace {

constexpr size_t kMaxFile = 4096;

using literal::Capitals;

/// Lines cut at CR LF, LF or CR, read up to a NUL.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  for (; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

/// The value after the last tab, if it is plain decimal 1 to 255 (leading
/// zeros allowed: "007" is 7).
std::optional<int> LiteralValue(const std::string& line) {
  const size_t tab = line.rfind('\t');
  if (tab == std::string::npos || tab == 0) return std::nullopt;
  const std::string digits = line.substr(tab + 1);
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 1000);  // past 255 is too large however long
  }
  if (value < 1 || value > 255) return std::nullopt;
  return value;
}

/// The frequency file read literally: entry in capitals to its value, the
/// last line of an entry winning; nothing when a line is damaged.
std::optional<std::map<std::string, int>> LiteralFrequencies(const std::string& text,
                                                             const std::set<std::string>& entries) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::map<std::string, int> frequencies;
  for (const std::string& line : Lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    const std::optional<int> value = LiteralValue(line);
    if (!value) return std::nullopt;
    const std::string key = Capitals(line.substr(0, line.rfind('\t')));
    if (entries.count(key) != 0) frequencies[key] = *value;
  }
  return frequencies;
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  FuzzedDataProvider data(bytes.data(), bytes.size());
  auto [weights, word_file, context] = ConsumeWordFileInput(data, kMaxFile);
  const std::string frequency_text = data.ConsumeRandomLengthString(kMaxFile);
  const std::string never_text = data.ConsumeRandomLengthString(kMaxFile);
  const RankingWeights ranking{data.ConsumeIntegral<int32_t>(), data.ConsumeIntegral<int32_t>(),
                               data.ConsumeIntegral<int32_t>(), data.ConsumeIntegral<int32_t>()};
  const std::string word = data.ConsumeRemainingBytesAsString();
  context += "\nfrequencies \"" + Escaped(frequency_text) + "\"\nnever \"" + Escaped(never_text) +
             "\"\nword \"" + Escaped(word) + "\"";

  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(word_file);
  std::set<std::string> entries;
  for (size_t i = 0; i < dictionary.WordCount(); ++i) entries.insert(Capitals(std::string(dictionary.Word(i))));

  const auto expected = LiteralFrequencies(frequency_text, entries);
  WordFrequencies frequencies;
  try {
    frequencies = WordFrequencies::FromText(dictionary, frequency_text);
    if (!expected) Fail("a damaged frequency file was read", context);
  } catch (const FrequencyFileError&) {
    if (expected) Fail("a sound frequency file was called damaged", context);
  }
  literal::RankingData model;
  if (expected) model.frequency = *expected;
  for (size_t i = 0; i < dictionary.WordCount(); ++i) {
    const std::string key = Capitals(std::string(dictionary.Word(i)));
    const auto found = model.frequency.find(key);
    ExpectEqual("frequency of " + Escaped(key), std::to_string(found == model.frequency.end() ? 0 : found->second),
                std::to_string(frequencies.Of(i)), context);
  }
  const NeverSuggestList never = NeverSuggestList::FromText(dictionary, never_text);
  for (size_t i = 0; i < dictionary.WordCount(); ++i) {
    if (never.Contains(i)) model.never_suggest.insert(Capitals(std::string(dictionary.Word(i))));
  }
  model.score_gap_weight = ranking.ScoreGap;
  model.edit_distance_weight = ranking.EditDistance;
  model.frequency_weight = ranking.Frequency;
  model.capitals_weight = ranking.Capitals;

  std::vector<literal::ScoredEntry> candidates;
  for (const Suggestion& s : dictionary.Suggest(word, kRankedCandidates, weights)) {
    candidates.push_back({std::string(s.text), s.score});
  }
  std::string expected_ranking;
  for (const std::string& entry : literal::RankedEntries(word, candidates, model, 5)) expected_ranking += entry + "\n";
  std::string actual_ranking;
  for (const Suggestion& s : SuggestionRanker(dictionary, frequencies, never).Suggest(word, 5, weights, ranking)) {
    actual_ranking.append(s.text).push_back('\n');
  }
  ExpectEqual("ranked suggestions", expected_ranking, actual_ranking, context);
  return 0;
}

}  // namespace quenvar::fuzz
