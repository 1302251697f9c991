#include "lsp/document_checker.h"

#include <algorithm>
#include <filesystem>

#include "engine/file_bytes.h"
#include "engine/slip_of_common_word.h"
#include "engine/text.h"
#include "lsp/code_words.h"
#include "lsp/defined_identifiers.h"
#include "lsp/file_notices.h"
#include "lsp/joined_words.h"
#include "lsp/language_vocabularies.h"
#include "lsp/neighbour_words.h"
#include "lsp/word_finder.h"
#include "settings/settings_file.h"
#include "speller/shared_speller_words.h"
#include "speller/shipped_files.h"
#include "speller/vocabularies.h"

namespace quenvar::lsp {
namespace {

constexpr char kWordListRole[] = "Quenvar's word list";

bool IsIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The whole identifier around the word at [offset, offset + length).
std::string_view IdentifierAround(std::string_view text, size_t offset, size_t length) {
  size_t begin = offset;
  size_t end = offset + length;
  while (begin > 0 && IsIdentifierByte(text[begin - 1])) --begin;
  while (end < text.size() && IsIdentifierByte(text[end])) ++end;
  return text.substr(begin, end - begin);
}

bool IsCode(LanguageFamily family) {
  return family != LanguageFamily::kPlainText && family != LanguageFamily::kMarkdown;
}

/// The parts of `regions` outside [begin, end), those after it moved by
/// `shift`: equal for two texts exactly when their checked parts agree
/// outside the window.
std::vector<Region> OutsideWindow(const std::vector<Region>& regions, size_t begin, size_t end, ptrdiff_t shift) {
  std::vector<Region> outside;
  for (const Region& region : regions) {
    if (region.begin < begin) outside.push_back({region.begin, std::min(region.end, begin)});
    if (region.end > end) {
      const size_t from = std::max(region.begin, end);
      outside.push_back({static_cast<size_t>(static_cast<ptrdiff_t>(from) + shift),
                         static_cast<size_t>(static_cast<ptrdiff_t>(region.end) + shift)});
    }
  }
  return outside;
}

bool IsQuote(char c) { return c == '\'' || c == '"' || c == '`'; }

/// True when the identifier around the word at [offset, offset + length)
/// is the whole of a string: a name written as a key ('testcode').
bool IsQuotedName(std::string_view text, size_t offset, size_t length) {
  const std::string_view name = IdentifierAround(text, offset, length);
  const size_t begin = static_cast<size_t>(name.data() - text.data());
  const size_t end = begin + name.size();
  return begin > 0 && end < text.size() && IsQuote(text[begin - 1]) && text[end] == text[begin - 1];
}

/// True when one of `regions`, in order and apart, holds the byte at `at`.
bool Holds(const std::vector<Region>& regions, size_t at) {
  const auto after = std::upper_bound(regions.begin(), regions.end(), at,
                                      [](size_t place, const Region& region) { return place < region.begin; });
  return after != regions.begin() && at < std::prev(after)->end;
}

/// The insides of the comments and strings of `text` in code, none in
/// prose; what tells a definition and a joined name from prose.
std::vector<Region> ProseOfCode(std::string_view text, LanguageFamily family) {
  return IsCode(family) ? CheckedRegions(text, family, /*comments_and_strings_only=*/true) : std::vector<Region>();
}

bool Overlaps(const std::vector<Region>& ranges, size_t begin, size_t end) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const Region& range) { return range.begin < end && begin < range.end; });
}

}  // namespace

void DocumentChecker::Configure(const ServerSettings& settings, const std::string& workspace_root,
                             std::vector<std::string>& problems) {
  settings_ = settings;
  ignore_patterns_ = IgnorePatterns(settings.ignore_patterns, problems);
  const std::string word_list = settings.word_list.empty() ? DefaultWordListPath() : settings.word_list;
  if (word_list != word_list_path_) {
    word_list_path_ = word_list;
    word_list_stamp_.reset();
    word_list_notice_.reset();
  }
  const std::string weights = settings.weights_file.empty() ? DefaultWeightsPath() : settings.weights_file;
  if (weights != weights_path_) {
    weights_path_ = weights;
    weights_loaded_ = false;
  }
  project_words_.SetPath(workspace_root.empty() ? std::string()
                                                : (std::filesystem::path(workspace_root) / kProjectWordsName).string());
  user_words_.SetPath(lsp::UserWordsPath());
  suggestion_cache_.clear();  // the suggestion count may have changed
  language_spellers_.clear();  // and the vocabularies
  ranked_cache_.clear();
}

bool DocumentChecker::RefreshDictionary(std::vector<std::string>& problems) {
  const auto stamp = StampOf(word_list_path_);
  if (words_ && stamp && word_list_stamp_ && *stamp == *word_list_stamp_) return false;
  if (!stamp) {
    word_list_notice_ = WordListNotice(FileProblem(kWordListRole, word_list_path_, FileOpenError(word_list_path_)));
    return false;
  }
  std::vector<std::string> warnings;
  try {
    // Shared with every other project's checker on the same list.
    // The context model orders the quick fixes by the words beside each.
    words_ = SharedSpellerWords({.words = word_list_path_, .with_context = true}, {}, warnings);
  } catch (const std::exception& error) {
    word_list_notice_ = WordListNotice(FileProblem(kWordListRole, word_list_path_, error));
    return false;
  }
  for (const std::string& warning : warnings) problems.push_back(warning);
  word_list_stamp_ = stamp;
  word_list_notice_.reset();
  return true;
}

bool DocumentChecker::RefreshWeights() {
  const auto stamp = StampOf(weights_path_);
  if (weights_loaded_ && stamp == weights_stamp_) return false;
  weights_loaded_ = true;
  weights_stamp_ = stamp;
  weights_ = SettingsWeights{};
  weights_notice_.reset();
  if (!weights_path_.empty()) {
    try {
      weights_ = SettingsFile(weights_path_).ReadNamed(weights_);
    } catch (const std::exception& error) {
      weights_notice_ = WeightsNotice(FileProblem("Quenvar's weights file", weights_path_, error));
    }
  }
  return true;
}

bool DocumentChecker::Refresh(std::vector<std::string>& problems) {
  problems.insert(problems.end(), vocabulary_problems_.begin(), vocabulary_problems_.end());
  vocabulary_problems_.clear();
  const bool dictionary = RefreshDictionary(problems);
  const bool weights = RefreshWeights();
  const bool project = project_words_.Refresh();
  const bool user = user_words_.Refresh();
  if (dictionary || weights) {
    if (words_) speller_.emplace(words_, weights_);
    language_spellers_.clear();
    suggestion_cache_.clear();
    ranked_cache_.clear();
    slip_cache_.clear();
  }
  return dictionary || weights || project || user;
}

FileNotices DocumentChecker::Notices() const {
  return {{"wordList " + word_list_path_, word_list_notice_},
          {"weights " + weights_path_, weights_notice_},
          {"words " + project_words_.Path(), project_words_.Problem()},
          {"words " + user_words_.Path(), user_words_.Problem()}};
}

const Speller& DocumentChecker::SpellerFor(const std::string& language_id) const {
  const auto found = language_spellers_.find(language_id);
  if (found != language_spellers_.end()) return found->second;
  // The language's own vocabularies may be missing beside a list of the
  // user's own, which is no news; one the settings name, or one of the
  // user's folder, that cannot be read is logged at the next Refresh. The
  // others still serve.
  std::vector<std::string> missing_beside_list;
  Vocabularies vocabularies = LoadVocabularies(word_list_path_, VocabulariesFor(language_id), "", missing_beside_list);
  for (auto& chosen : LoadVocabularies(word_list_path_, settings_.vocabularies, UserVocabularyFolder(),
                                       vocabulary_problems_)) {
    vocabularies.push_back(std::move(chosen));
  }
  return language_spellers_.emplace(language_id, Speller(words_, weights_, std::move(vocabularies))).first->second;
}

bool DocumentChecker::IsKnownTo(const Speller& speller, std::string_view word) const {
  return speller.IsRight(word, [this](std::string_view form) {
    const std::string upper = UpperCase(form);
    return project_words_.Contains(upper) || user_words_.Contains(upper);
  });
}

bool DocumentChecker::IsKnown(std::string_view word, const std::string& language_id) const {
  return speller_ && IsKnownTo(SpellerFor(language_id), word);
}

bool DocumentChecker::IsSlip(const std::string& word) const {
  const auto found = slip_cache_.find(word);
  if (found != slip_cache_.end()) return found->second;
  const bool slip = IsSlipOfCommonWord(speller_->Ranker(), word, speller_->Weights(), speller_->Ranking());
  return slip_cache_.emplace(word, slip).first->second;
}

const std::vector<std::string>& DocumentChecker::SuggestionsOf(const std::string& word) const {
  const auto found = suggestion_cache_.find(word);
  if (found != suggestion_cache_.end()) return found->second;
  std::vector<std::string> suggestions;
  if (speller_ && settings_.suggestion_count > 0) {
    for (CasedSuggestion& suggestion : speller_->Suggest(word, static_cast<size_t>(settings_.suggestion_count))) {
      suggestions.push_back(std::move(suggestion.text));
    }
  }
  return suggestion_cache_.emplace(word, std::move(suggestions)).first->second;
}

std::vector<std::string> DocumentChecker::SuggestionsBeside(const std::string& word, const NeighbourWords& neighbours,
                                                          size_t count) const {
  if (!speller_ || settings_.suggestion_count <= 0) return {};
  count = std::min(count, static_cast<size_t>(settings_.suggestion_count));
  if (!speller_->Words()->Context()) {
    const std::vector<std::string>& ranked = SuggestionsOf(word);
    return {ranked.begin(), ranked.begin() + static_cast<ptrdiff_t>(std::min(count, ranked.size()))};
  }
  auto found = ranked_cache_.find(word);
  if (found == ranked_cache_.end()) {
    found = ranked_cache_.emplace(word, speller_->Rank(word, static_cast<size_t>(settings_.suggestion_count))).first;
  }
  std::vector<std::string> suggestions;
  for (CasedSuggestion& suggestion : OrderInContext(*speller_, word, found->second, neighbours, count)) {
    suggestions.push_back(std::move(suggestion.text));
  }
  return suggestions;
}

std::vector<Region> DocumentChecker::IgnoredRanges(const TextDocument& document) const {
  return ignore_patterns_.Matches(document);
}

void DocumentChecker::CheckWithin(const WordCheck& check, const std::vector<Region>& regions, size_t begin,
                               size_t end, std::vector<Misspelling>& out) const {
  const TextDocument& document = check.document;
  for (const Region& region : regions) {
    const size_t from = std::max(region.begin, begin);
    const size_t to = std::min(region.end, end);
    // A line at a time: words never cross a line's end, and a huge region
    // then never needs the places of all its words at once.
    for (size_t line = document.LineOf(std::min(from, document.Text().size())), at = from; at < to; ++line) {
      const size_t line_end = std::min(document.LineStart(line + 1), to);
      if (!CheckLine(check, at, line_end, out)) return;
      at = line_end;
    }
  }
}

bool DocumentChecker::CheckLine(const WordCheck& check, size_t from, size_t to, std::vector<Misspelling>& out) const {
  const std::string_view text = check.document.Text();
  const std::string_view part = text.substr(from, to - from);
  const WordRules rules{settings_.min_word_length, check.in_code, [&](std::string_view word) {
                          return IsKnownTo(check.speller, word) || (check.in_code && IsCodeWord(UpperCase(word)));
                        }};
  for (const WordSpan& span : FindWords(part, rules)) {
    const size_t offset = from + span.offset;
    const std::string_view word = text.substr(offset, span.length);
    if (rules.known(word) || check.ignored.contains(UpperCase(word))) continue;
    // A name the document defines is its own, unless a part of it is a
    // slip in typing a common word (recieveCount).
    if (!check.defined.empty() && check.defined.contains(std::string(IdentifierAround(text, offset, span.length))) &&
        !IsSlip(std::string(word))) {
      continue;
    }
    // Code writes words together with no break (typedarray, HWADDRESS):
    // two known ones are no misspelling there, nor in a string that holds
    // a name alone ('testcode'); in comments and other strings they are
    // ("Retruns").
    if (IsPluralOfKnownWord(word, rules.known)) continue;
    if (check.in_code && IsTwoKnownWordsJoined(word, rules.known) &&
        (!Holds(check.prose, offset) || IsQuotedName(text, offset, span.length))) {
      continue;
    }
    if (!check.ignored_ranges.empty() && Overlaps(check.ignored_ranges, offset, offset + span.length)) continue;
    // The best by the words beside it, as the first quick fix will be.
    const std::vector<std::string> best =
        SuggestionsBeside(std::string(word), NeighboursOf(text, offset, span.length), 1);
    out.push_back({offset, span.length, std::string(word), best.empty() ? std::string() : best.front()});
    if (out.size() >= check.limit) return false;
  }
  return true;
}

CheckResult DocumentChecker::Check(const TextDocument& document, const std::string& language_id,
                                   const std::unordered_set<std::string>& ignored, size_t limit) const {
  CheckResult result;
  if (!speller_) return result;
  const LanguageFamily family = FamilyOf(language_id);
  const std::string_view text = document.Text();
  result.regions = CheckedRegions(text, family, settings_.comments_and_strings_only);
  const std::vector<Region> prose = ProseOfCode(text, family);
  result.defined = DefinedIdentifiers(text, family, prose);
  const WordCheck check{document, SpellerFor(language_id), IsCode(family), result.defined,
                        prose,    IgnoredRanges(document), ignored,        limit};
  CheckWithin(check, result.regions, 0, text.size(), result.misspellings);
  result.cut = result.misspellings.size() >= limit;
  return result;
}

CheckResult DocumentChecker::Recheck(const CheckResult& previous, const ChangedSpan& span, const TextDocument& document,
                                     const std::string& language_id, const std::unordered_set<std::string>& ignored,
                                     size_t limit) const {
  if (!speller_ || previous.cut) return Check(document, language_id, ignored, limit);
  const LanguageFamily family = FamilyOf(language_id);
  // Words never cross a line's end, so the lines the edit touched are the
  // whole of what may read differently.
  const std::string_view text = document.Text();
  const size_t line_begin = document.LineStart(document.LineOf(std::min(span.begin, text.size())));
  const size_t line_end = document.LineStart(document.LineOf(std::min(span.new_end, text.size())) + 1);
  const ptrdiff_t delta = static_cast<ptrdiff_t>(span.new_end) - static_cast<ptrdiff_t>(span.old_end);
  const size_t old_line_end = static_cast<size_t>(static_cast<ptrdiff_t>(line_end) - delta);

  CheckResult result;
  result.regions = CheckedRegions(text, family, settings_.comments_and_strings_only);
  const std::vector<Region> prose = ProseOfCode(text, family);
  result.defined = DefinedIdentifiers(text, family, prose);
  if (result.defined != previous.defined ||
      OutsideWindow(result.regions, line_begin, line_end, 0) !=
          OutsideWindow(previous.regions, line_begin, old_line_end, delta)) {
    return Check(document, language_id, ignored, limit);
  }
  for (const Misspelling& misspelling : previous.misspellings) {
    if (misspelling.offset >= line_begin) break;
    result.misspellings.push_back(misspelling);
  }
  const WordCheck check{document, SpellerFor(language_id), IsCode(family), result.defined,
                        prose,    IgnoredRanges(document), ignored,        limit};
  CheckWithin(check, result.regions, line_begin, line_end, result.misspellings);
  for (const Misspelling& misspelling : previous.misspellings) {
    if (misspelling.offset < old_line_end) continue;
    Misspelling moved = misspelling;
    moved.offset = static_cast<size_t>(static_cast<ptrdiff_t>(moved.offset) + delta);
    result.misspellings.push_back(std::move(moved));
  }
  if (result.misspellings.size() >= limit) return Check(document, language_id, ignored, limit);
  return result;
}

}  // namespace quenvar::lsp
