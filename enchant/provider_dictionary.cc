#include "enchant/provider_dictionary.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "enchant/word_parts.h"
#include "enchant/unicode_letters.h"
#include "engine/suggestion_ranking.h"

namespace quenvar {
namespace {

/// Appends `word` unless `list` holds it already.
void AddOnce(std::vector<std::string>& list, std::string word) {
  if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(std::move(word));
}

}  // namespace

Speller::Speller(std::shared_ptr<const SpellerWords> words, const WeightSet& weights,
                 const RankingWeights& ranking)
    : words_(std::move(words)), weights_(weights), ranking_(ranking) {}

Speller::Speller(QuenvarClass dictionary, const WeightSet& weights, const RankingWeights& ranking)
    : Speller(std::make_shared<const SpellerWords>(std::move(dictionary)), weights, ranking) {}

bool Speller::IsListed(std::string_view word) const {
  const QuenvarClass& dictionary = words_->dictionary;
  // The list's look-up ignores the case of A to Z: the case rule decides.
  if (const auto index = dictionary.IndexOf(word); index && IsCaseOf(word, dictionary.Word(*index))) {
    return true;
  }
  // Even a word of ASCII alone may be an entry's capitals ("SUN" of "ſun").
  if (words_->beyond_ascii.empty()) return false;
  const auto found = words_->beyond_ascii.find(FoldedKey(word));
  if (found == words_->beyond_ascii.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](uint32_t index) { return IsCaseOf(word, dictionary.Word(index)); });
}

bool Speller::IsAccepted(std::string_view word) const {
  const std::shared_lock lock(*accepted_mutex_);
  const auto found = accepted_.find(Upper(word));
  if (found == accepted_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const std::string& accepted) { return IsCaseOf(word, accepted); });
}

bool Speller::IsListedOrAccepted(std::string_view word) const { return IsListed(word) || IsAccepted(word); }

bool Speller::IsRightPart(const WordPart& part) const {
  // The list holds no word with a digit, so it cannot judge "mp3", "4th"
  // or "B2B": flagging every code and number would bury real misspellings.
  if (part.has_digit) return true;
  const std::string_view bare = WithoutOuterApostrophes(part.text);
  return bare.empty() || IsListedOrAccepted(part.text) || IsListedOrAccepted(bare);
}

bool Speller::Check(std::string_view word) const {
  if (word.empty()) return false;
  const std::string plain = WithPlainApostrophes(word);
  if (IsListedOrAccepted(plain)) return true;
  const std::vector<WordPart> parts = CutIntoParts(plain);
  return std::all_of(parts.begin(), parts.end(), [&](const WordPart& part) { return IsRightPart(part); });
}

std::vector<std::string> Speller::RankedSuggestions(std::string_view word) const {
  std::vector<std::string> suggestions;
  const SuggestionRanker ranker(words_->dictionary, words_->ranking_data.frequencies,
                                words_->ranking_data.never_suggest);
  for (const Suggestion& suggestion : ranker.Suggest(word, kSuggestionCount + 1, weights_, ranking_)) {
    suggestions.emplace_back(suggestion.text);
  }
  return suggestions;
}

std::vector<std::string> Speller::AccentMatches(std::string_view word) const {
  const QuenvarClass& dictionary = words_->dictionary;
  std::vector<std::string> matches;
  if (HasNonAscii(word)) {
    if (const auto index = dictionary.IndexOf(WithoutAccents(word))) matches.emplace_back(dictionary.Word(*index));
  }
  if (const auto found = words_->beyond_ascii.find(FoldedKey(word)); found != words_->beyond_ascii.end()) {
    for (uint32_t index : found->second) matches.emplace_back(dictionary.Word(index));
  }
  return matches;
}

std::vector<std::string> Speller::SuggestForWord(std::string_view word) const {
  std::vector<std::string> suggestions;
  for (const std::string& match : AccentMatches(word)) AddOnce(suggestions, FollowTypedCase(word, match));
  for (const std::string& ranked : RankedSuggestions(word)) AddOnce(suggestions, FollowTypedCase(word, ranked));
  return suggestions;
}

std::vector<std::string> Speller::SuggestForParts(std::string_view word) const {
  const std::vector<WordPart> parts = CutIntoParts(word);
  std::vector<const WordPart*> wrong;
  for (const WordPart& part : parts) {
    if (!IsRightPart(part)) wrong.push_back(&part);
  }
  if (parts.size() < 2 || wrong.empty() || IsListedOrAccepted(word)) return SuggestForWord(word);
  // The first wrong part takes each of its suggestions in turn; any later
  // wrong part takes its best one, looked for once per distinct part and
  // put in in one pass, so that a long word costs time in step with it.
  std::unordered_map<std::string_view, std::string> best;
  std::string after;  // the word after the first wrong part, corrected
  size_t copied = wrong.front()->offset + wrong.front()->text.size();
  for (auto later = wrong.begin() + 1; later != wrong.end(); ++later) {
    const WordPart& part = **later;
    auto [found, fresh] = best.try_emplace(part.text);
    if (fresh) {
      const std::vector<std::string> suggestions = SuggestForWord(part.text);
      found->second = suggestions.empty() ? std::string(part.text) : suggestions.front();
    }
    after.append(word.substr(copied, part.offset - copied)).append(found->second);
    copied = part.offset + part.text.size();
  }
  after.append(word.substr(copied));
  const WordPart& first = *wrong.front();
  const std::string before(word.substr(0, first.offset));
  std::vector<std::string> suggestions;
  for (const std::string& replacement : SuggestForWord(first.text)) {
    AddOnce(suggestions, before + replacement + after);
  }
  return suggestions;
}

std::vector<std::string> Speller::Suggest(std::string_view word) const {
  if (word.empty()) return {};
  const std::string_view apostrophe = TypedApostrophe(word);
  std::vector<std::string> suggestions;
  for (const std::string& suggestion : SuggestForParts(WithPlainApostrophes(word))) {
    std::string typed = WithApostrophe(suggestion, apostrophe);
    if (typed != word && suggestions.size() < kSuggestionCount) AddOnce(suggestions, std::move(typed));
  }
  return suggestions;
}

void Speller::Accept(std::string_view word) {
  const std::string plain = WithPlainApostrophes(word);
  const std::unique_lock lock(*accepted_mutex_);
  std::vector<std::string>& forms = accepted_[Upper(plain)];
  AddOnce(forms, plain);
}

void Speller::Forget(std::string_view word) {
  const std::string plain = WithPlainApostrophes(word);
  const std::unique_lock lock(*accepted_mutex_);
  const auto found = accepted_.find(Upper(plain));
  if (found == accepted_.end()) return;
  std::erase(found->second, plain);
  if (found->second.empty()) accepted_.erase(found);
}

}  // namespace quenvar
