#include "enchant/provider_dictionary.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "speller/apostrophes.h"
#include "enchant/unicode_letters.h"
#include "enchant/word_parts.h"
#include "engine/typed_case.h"

namespace quenvar {
namespace {

/// Appends `word` unless `list` holds it already.
void AddOnce(std::vector<std::string>& list, std::string word) {
  if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(std::move(word));
}

}  // namespace

WordReading ProviderReading() { return {&UnicodeLetters(), CaseRule::kTypedCases}; }

ProviderDictionary::ProviderDictionary(Speller speller) : speller_(std::move(speller)) {}

bool ProviderDictionary::IsAccepted(std::string_view word) const {
  const std::shared_lock lock(*accepted_mutex_);
  const auto found = accepted_.find(Upper(word));
  if (found == accepted_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const std::string& accepted) { return IsTypedCaseOf(word, accepted, UnicodeLetters()); });
}

bool ProviderDictionary::IsRightOrAccepted(std::string_view word) const {
  // The user's words take possessives and contractions as listed ones do.
  return speller_.IsRight(word, [this](std::string_view form) { return IsAccepted(form); });
}

bool ProviderDictionary::IsRightPart(const WordPart& part) const {
  // The list holds no word with a digit, so it cannot judge "mp3", "4th"
  // or "B2B": flagging every code and number would bury real misspellings.
  if (part.has_digit) return true;
  const std::string_view bare = WithoutOuterApostrophes(part.text);
  return bare.empty() || IsRightOrAccepted(part.text) || IsRightOrAccepted(bare);
}

bool ProviderDictionary::Check(std::string_view word) const {
  if (word.empty()) return false;
  const std::string plain = WithPlainApostrophes(word);
  if (IsRightOrAccepted(plain)) return true;
  const std::vector<WordPart> parts = CutIntoParts(plain);
  return std::all_of(parts.begin(), parts.end(), [&](const WordPart& part) { return IsRightPart(part); });
}

std::vector<uint32_t> ProviderDictionary::AccentMatches(std::string_view word) const {
  std::vector<uint32_t> matches;
  if (HasNonAscii(word)) {
    if (const auto index = speller_.Dictionary().IndexOf(WithoutAccents(word))) {
      matches.push_back(static_cast<uint32_t>(*index));
    }
  }
  for (uint32_t index : Words().AlikeBeyondAscii(word)) matches.push_back(index);
  return matches;
}

std::vector<std::string> ProviderDictionary::SuggestForWord(std::string_view word) const {
  // One more than a menu's worth: the word itself may be among them.
  std::vector<std::string> suggestions;
  for (CasedSuggestion& suggestion : speller_.Suggest(word, kSuggestionCount + 1, AccentMatches(word))) {
    suggestions.push_back(std::move(suggestion.text));
  }
  return suggestions;
}

std::vector<std::string> ProviderDictionary::SuggestForParts(std::string_view word) const {
  const std::vector<WordPart> parts = CutIntoParts(word);
  std::vector<const WordPart*> wrong;
  for (const WordPart& part : parts) {
    if (!IsRightPart(part)) wrong.push_back(&part);
  }
  if (parts.size() < 2 || wrong.empty() || IsRightOrAccepted(word)) return SuggestForWord(word);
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
  // The first part's suggestions are each spelled once, and so are the
  // words they make between the same two ends.
  std::vector<std::string> suggestions;
  for (const std::string& replacement : SuggestForWord(first.text)) {
    suggestions.push_back(before + replacement + after);
  }
  return suggestions;
}

std::vector<std::string> ProviderDictionary::Suggest(std::string_view word) const {
  if (word.empty()) return {};
  const std::string_view apostrophe = TypedApostrophe(word);
  std::vector<std::string> suggestions;
  for (const std::string& suggestion : SuggestForParts(WithPlainApostrophes(word))) {
    // An entry spelled with the apostrophe typed and one spelled plainly
    // read alike once the typed one is put back: the second is left out.
    std::string typed = WithApostrophe(suggestion, apostrophe);
    if (typed != word && suggestions.size() < kSuggestionCount) AddOnce(suggestions, std::move(typed));
  }
  return suggestions;
}

void ProviderDictionary::Accept(std::string_view word) {
  const std::string plain = WithPlainApostrophes(word);
  const std::unique_lock lock(*accepted_mutex_);
  std::vector<std::string>& forms = accepted_[Upper(plain)];
  AddOnce(forms, plain);
}

void ProviderDictionary::Forget(std::string_view word) {
  const std::string plain = WithPlainApostrophes(word);
  const std::unique_lock lock(*accepted_mutex_);
  const auto found = accepted_.find(Upper(plain));
  if (found == accepted_.end()) return;
  std::erase(found->second, plain);
  if (found->second.empty()) accepted_.erase(found);
}

}  // namespace quenvar
