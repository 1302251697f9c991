#include "engine/quenvar.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/split_words.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {
namespace {

int32_t LengthOf(std::string_view entry) {
  constexpr size_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::min(entry.size(), kMax));
}

/// The lines of a word file, sorted, each equal spelling once: the first in
/// the file wins, as if each line were inserted into a sorted list in turn.
std::vector<std::string_view> SortedUniqueLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitWordFileLines(text);
  auto less = [](std::string_view a, std::string_view b) {
    return CompareText(a, b) < 0;
  };
  std::stable_sort(lines.begin(), lines.end(), less);
  auto equal = [](std::string_view a, std::string_view b) { return SameText(a, b); };
  lines.erase(std::unique(lines.begin(), lines.end(), equal), lines.end());
  return lines;
}

}  // namespace

void QuenvarClass::LoadWords(const std::string& file_name) {
  LoadWordsFromText(ReadWholeFile(file_name));
}

void QuenvarClass::LoadWordsFromText(std::string_view text) {
  const std::vector<std::string_view> lines = SortedUniqueLines(text);
  std::vector<std::string> words(lines.begin(), lines.end());
  std::vector<ApproximizerClass> profiles;
  profiles.reserve(words.size());
  LetterLists first_letter;
  LetterLists last_letter;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    profiles.push_back(MakeApproximizer(word));
    if (word.empty()) continue;
    const auto index = static_cast<uint32_t>(i);
    const char first = UpCase(word.front());
    const char last = UpCase(word.back());
    if (IsLetter(first)) first_letter[first - 'A'].push_back(index);
    if (IsLetter(last)) last_letter[last - 'A'].push_back(index);
  }
  words_ = std::move(words);
  profiles_ = std::move(profiles);
  first_letter_ = std::move(first_letter);
  last_letter_ = std::move(last_letter);
}

std::optional<size_t> QuenvarClass::IndexOf(std::string_view word) const {
  auto less = [](const std::string& entry, std::string_view key) {
    return CompareText(entry, key) < 0;
  };
  const auto it = std::lower_bound(words_.begin(), words_.end(), word, less);
  if (it == words_.end() || !SameText(*it, word)) return std::nullopt;
  return static_cast<size_t>(it - words_.begin());
}

std::vector<std::string_view> QuenvarClass::Spellings(const LetterLists& lists,
                                                      char letter) const {
  std::vector<std::string_view> spellings;
  const char upper = UpCase(letter);
  if (!IsLetter(upper)) return spellings;
  for (uint32_t index : lists[upper - 'A']) spellings.push_back(words_[index]);
  return spellings;
}

std::vector<std::string_view> QuenvarClass::FirstLetterWords(char letter) const {
  return Spellings(first_letter_, letter);
}

std::vector<std::string_view> QuenvarClass::LastLetterWords(char letter) const {
  return Spellings(last_letter_, letter);
}

QuenvarClass::Choice QuenvarClass::BestCandidate(const PreparedWord& word,
                                                 const WeightSet& weights) const {
  static const std::vector<uint32_t> kNone;
  const char first = word.FirstLetter();
  const char last = word.LastLetter();
  const std::vector<uint32_t>& by_first = first ? first_letter_[first - 'A'] : kNone;
  const std::vector<uint32_t>& by_last = last ? last_letter_[last - 'A'] : kNone;
  const int32_t total = word.profile.LetterTotal;

  Choice best;
  auto consider = [&](uint32_t index) {
    const std::string& entry = words_[index];
    if (LengthRatio(total, LengthOf(entry)) < weights.MinLengthRatio) return;
    const int32_t score =
        ScoreCandidate(word, entry, profiles_[index], weights).Total();
    if (score > best.score) best = {index, score};
  };
  // Both lists ascend, so merging them visits the candidates in list order,
  // an entry found in both only once; ties go to the first visited.
  size_t i = 0;
  size_t j = 0;
  while (i < by_first.size() || j < by_last.size()) {
    if (j == by_last.size() || (i < by_first.size() && by_first[i] < by_last[j])) {
      consider(by_first[i++]);
    } else if (i == by_first.size() || by_last[j] < by_first[i]) {
      consider(by_last[j++]);
    } else {
      consider(by_first[i++]);
      ++j;
    }
  }
  return best;
}

std::string QuenvarClass::RecognizeWord(std::string_view word,
                                        const WeightSet& weights) const {
  const PreparedWord prepared = PreparedWord::From(word);
  if (prepared.text.empty()) return {};
  if (const auto exact = IndexOf(prepared.text)) return words_[*exact];
  const Choice best = BestCandidate(prepared, weights);
  if (best.index && best.score >= weights.MinimumScore) return words_[*best.index];
  return std::string(word);
}

std::string QuenvarClass::RecognizeWord(std::string_view word) const {
  return RecognizeWord(word, Weights);
}

std::string QuenvarClass::RecognizeLine(std::string_view line,
                                        const WeightSet& weights) const {
  std::string result;
  if (Trim(line).empty()) return result;
  std::vector<std::string> words;
  SplitWords(line, words);
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) result += ' ';
    result += RecognizeWord(words[i], weights);
  }
  return result;
}

std::string QuenvarClass::RecognizeLine(std::string_view line) const {
  return RecognizeLine(line, Weights);
}

}  // namespace quenvar
