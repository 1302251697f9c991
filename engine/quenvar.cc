#include "engine/quenvar.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/candidate_search.h"
#include "engine/split_words.h"
#include "engine/text.h"
#include "engine/word_file.h"

namespace quenvar {
namespace {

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
  for (const std::string& word : words) profiles.push_back(MakeApproximizer(word));
  CandidateIndex index;
  index.Build(words, profiles);
  words_ = std::move(words);
  profiles_ = std::move(profiles);
  index_ = std::move(index);
}

std::optional<size_t> QuenvarClass::IndexOf(std::string_view word) const {
  auto less = [](const std::string& entry, std::string_view key) {
    return CompareText(entry, key) < 0;
  };
  const auto it = std::lower_bound(words_.begin(), words_.end(), word, less);
  if (it == words_.end() || !SameText(*it, word)) return std::nullopt;
  return static_cast<size_t>(it - words_.begin());
}

std::vector<std::string_view> QuenvarClass::FirstLetterWords(char letter) const {
  std::vector<std::string_view> list;
  for (const std::string& word : words_) {
    if (!word.empty() && IsLetter(UpCase(letter)) && UpCase(word.front()) == UpCase(letter)) {
      list.push_back(word);
    }
  }
  return list;
}

std::vector<std::string_view> QuenvarClass::LastLetterWords(char letter) const {
  std::vector<std::string_view> list;
  for (const std::string& word : words_) {
    if (!word.empty() && IsLetter(UpCase(letter)) && UpCase(word.back()) == UpCase(letter)) {
      list.push_back(word);
    }
  }
  return list;
}

std::string QuenvarClass::RecognizeWord(std::string_view word,
                                        const WeightSet& weights) const {
  const PreparedWord prepared = PreparedWord::From(word);
  if (prepared.text.empty()) return {};
  if (const auto exact = IndexOf(prepared.text)) return words_[*exact];
  const DictionaryView dictionary{words_, profiles_, index_};
  if (const auto best = FindBestCandidate(dictionary, prepared, weights)) {
    return words_[best->index];
  }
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
