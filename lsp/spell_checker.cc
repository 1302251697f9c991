/*
 * Finds the words of a document that neither the word list nor the project's or user's word files
 * hold, and ranks replacements for them. Configure must come first and only records settings and
 * paths; Refresh then loads files whose path or stamp changed. Check works out the regions to read
 * and the names the text defines, and passes them through CheckWithin to CheckLine, which filters
 * word by word. Recheck does this for the edited lines alone and carries the other results over,
 * falling back to Check when that would not be sound. Without a loaded dictionary nothing is
 * reported.
 */
#include "lsp/spell_checker.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "lsp/code_words.h"
#include "lsp/defined_identifiers.h"
#include "lsp/file_problem.h"
#include "lsp/suggestions_for.h"
#include "lsp/text_document.h"
#include "lsp/word_finder.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "cli/index_cache.h"
#include "cli/word_list_location.h"

namespace quenvar::lsp {
namespace {

constexpr char kNoWordListAdvice[] = "no word is checked until quenvar.wordList names a readable word list";

// ASCII only: a byte of a multi-byte UTF-8 character ends the identifier.
bool IsIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The whole identifier around the word at [offset, offset + length).
std::string_view IdentifierAround(std::string_view text, size_t offset, size_t length) {
  // In "my_wrod2 = 1" the word "wrod" at offset 3 grows from [3, 7) to [0, 8), giving "my_wrod2".
  size_t begin = offset;
  size_t end = offset + length;
  while (begin > 0 && IsIdentifierByte(text[begin - 1])) --begin;
  while (end < text.size() && IsIdentifierByte(text[end])) ++end;
  return text.substr(begin, end - begin);
}

bool IsCode(LanguageFamily family) {
  return family != LanguageFamily::kPlainText && family != LanguageFamily::kMarkdown;
}

size_t LineBeginAt(std::string_view text, size_t offset) { return LineStartAt(text, offset); }

/// One past the line end that ends the line holding `offset`, or the text's end.
size_t LineEndAt(std::string_view text, size_t offset) { return NextLineStart(text, offset); }

/// The parts of `regions` outside [begin, end), those after it moved by
/// `shift`: equal for two texts exactly when their checked parts agree
/// outside the window.
std::vector<Region> OutsideWindow(const std::vector<Region>& regions, size_t begin, size_t end, ptrdiff_t shift) {
  // With the window [10, 20) and a shift of 3, the region [5, 40) leaves [5, 10) and [23, 43). A
  // region wholly inside the window leaves nothing.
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

// Both ranges are half-open, so ones that merely touch, such as [0, 4) and [4, 8), do not overlap.
bool Overlaps(const std::vector<Region>& ranges, size_t begin, size_t end) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const Region& range) { return range.begin < end && begin < range.end; });
}

}  // namespace

// The span's old_end counts in the text last checked, while `begin` and `end` count in the text as
// earlier edits left it. Example: the span {10, 12, 15} followed by replacing [20, 21) with 4
// bytes gives {10, 18, 24}.
ChangedSpan WidenedSpan(const std::optional<ChangedSpan>& span, size_t begin, size_t end, size_t inserted) {
  // Signed, because an edit that removes more than it inserts moves the rest backwards.
  const ptrdiff_t shift = static_cast<ptrdiff_t>(inserted) - static_cast<ptrdiff_t>(end - begin);
  if (!span) return {begin, end, begin + inserted};
  // Bytes after max(window end, edit end) are untouched old bytes, moved.
  const size_t new_end = std::max(begin + inserted,
                                  static_cast<size_t>(static_cast<ptrdiff_t>(std::max(span->new_end, end)) + shift));
  // All edits together moved the bytes after the span by this much, so taking it from new_end
  // finds the same place in the old text: above, 24 - (3 + 3) = 18.
  const ptrdiff_t total_shift = static_cast<ptrdiff_t>(span->new_end) - static_cast<ptrdiff_t>(span->old_end) + shift;
  return {std::min(span->begin, begin), static_cast<size_t>(static_cast<ptrdiff_t>(new_end) - total_shift), new_end};
}

std::string DefaultWordListPath() { return FirstExistingFile(DefaultWordFileCandidates()); }

std::string DefaultWeightsPath() {
  const std::filesystem::path beside = std::filesystem::path(ExecutablePath()).parent_path() / "tuned.INI";
  // The order is the preference: a file beside the program wins over the installed one.
  for (const std::string& candidate : {beside.string(), std::string(QUENVAR_INSTALLED_WEIGHTS)}) {
    std::error_code error;
    // The overload with an error code does not throw on a failed look-up; such a candidate is just
    // passed over.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

// No stamp means an empty path or a file that stat cannot reach. The size is kept along with the
// time to notice a rewrite that leaves the time equal.
std::optional<SpellChecker::Stamp> SpellChecker::StampOf(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return std::nullopt;
  return Stamp{status.st_mtim, static_cast<long long>(status.st_size)};
}

// Loads no word list or weights itself; it only marks them as stale, so a Refresh must follow
// before the new paths take effect. Until a new list has loaded, the old dictionary stays in use.
void SpellChecker::Configure(const ServerSettings& settings, const std::string& workspace_root,
                             std::vector<std::string>& problems) {
  settings_ = settings;
  ignore_patterns_ = IgnorePatterns(settings.ignore_patterns, problems);
  const std::string word_list = settings.word_list.empty() ? DefaultWordListPath() : settings.word_list;
  if (word_list != word_list_path_) {
    word_list_path_ = word_list;
    // Without this, a new file that happened to have the old one's time and size would be taken
    // for unchanged.
    word_list_stamp_.reset();
    // A failure to read the new path deserves its own report, even if the old path had already
    // been reported.
    word_list_reported_ = false;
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
}

bool SpellChecker::RefreshDictionary(std::vector<std::string>& problems) {
  // Taken before the file is read: if the file is changed during the load, the next stamp differs
  // from this one and the list is loaded again.
  const auto stamp = StampOf(word_list_path_);
  if (dictionary_ && stamp && word_list_stamp_ && *stamp == *word_list_stamp_) return false;
  // A list that has vanished does not unload the dictionary already in memory, so results stay the
  // same and the answer is false.
  if (!stamp) {
    if (!word_list_reported_) {
      problems.push_back("Cannot open word list " + word_list_path_ + "; " + kNoWordListAdvice);
    }
    word_list_reported_ = true;
    return false;
  }
  // Built aside and moved in only after loading succeeded, so an exception leaves the previous
  // dictionary and its ranking data in place.
  auto dictionary = std::make_unique<QuenvarClass>();
  try {
    const std::string index_file = IndexCacheFile(word_list_path_);
    if (index_file.empty()) {
      dictionary->LoadWords(word_list_path_);
    } else {
      dictionary->LoadWords(word_list_path_, index_file);
    }
  } catch (const std::exception& error) {
    if (!word_list_reported_) {
      problems.push_back(FileProblem(word_list_path_, error, kNoWordListAdvice));
    }
    word_list_reported_ = true;
    // The stamp is not recorded, so every later Refresh tries again, though word_list_reported_
    // keeps it from repeating the message.
    return false;
  }
  std::vector<std::string> warnings;
  // Read against the new dictionary and replaced together with it, as SuggestionsOf uses the two
  // as a pair.
  ranking_data_ = ReadRankingDataBeside(*dictionary, word_list_path_, warnings);
  for (const std::string& warning : warnings) problems.push_back(warning);
  dictionary_ = std::move(dictionary);
  word_list_stamp_ = stamp;
  word_list_reported_ = false;
  return true;
}

bool SpellChecker::RefreshWeights(std::vector<std::string>& problems) {
  const auto stamp = StampOf(weights_path_);
  // Two absent stamps compare equal, so a missing file is not looked at again until it appears.
  // The flag is what forces the first load and the load after a change of path.
  if (weights_loaded_ && stamp == weights_stamp_) return false;
  // Marked as loaded before reading, so a file that fails is reported once per stamp rather than
  // at every Refresh.
  weights_loaded_ = true;
  weights_stamp_ = stamp;
  // Stays at its defaults when the path is empty or reading throws, and these defaults then
  // replace the weights in use.
  SettingsValues values;
  if (!weights_path_.empty()) {
    try {
      values = ReadSettingsText(ReadWholeFile(weights_path_, kSettingsFile));
    } catch (const std::exception& error) {
      problems.push_back(FileProblem(weights_path_, error, "suggestions use the default weights until it can be read"));
    }
  }
  weights_ = values.weights;
  ranking_ = values.ranking;
  return true;
}

bool SpellChecker::Refresh(std::vector<std::string>& problems) {
  // Each result gets its own variable because joining the calls with || would skip the later files
  // as soon as one had changed.
  const bool dictionary = RefreshDictionary(problems);
  const bool weights = RefreshWeights(problems);
  const bool project = project_words_.Refresh(problems);
  const bool user = user_words_.Refresh(problems);
  // The project's and user's words play no part in ranking, so a change in those files leaves the
  // cache valid.
  if (dictionary || weights) suggestion_cache_.clear();
  return dictionary || weights || project || user;
}

bool SpellChecker::InDictionary(const std::string& upper_word) const {
  return dictionary_ && dictionary_->IndexOf(upper_word).has_value();
}

// Strips a possessive ending and asks again, so "parser's" is known when "parser" is. The length
// test keeps a bare "'s" from being reduced to an empty word.
bool SpellChecker::IsKnown(std::string_view word) const {
  const std::string upper = UpperCase(word);
  if (InDictionary(upper) || project_words_.Contains(upper) || user_words_.Contains(upper)) return true;
  // A possessive is known when its stem is.
  if (upper.size() > 2 && upper.ends_with("'S")) return IsKnown(std::string_view(word).substr(0, word.size() - 2));
  return false;
}

// The reference stays good while other words are added, since unordered_map does not move its
// elements, but not past a Configure or a Refresh that clears the cache. Being const does not make
// this read-only: it fills the cache, so concurrent calls need a lock outside.
const std::vector<std::string>& SpellChecker::SuggestionsOf(const std::string& word) const {
  const auto found = suggestion_cache_.find(word);
  if (found != suggestion_cache_.end()) return found->second;
  std::vector<std::string> suggestions;
  if (dictionary_) {
    const SuggestionRanker ranker(*dictionary_, ranking_data_.frequencies, ranking_data_.never_suggest);
    suggestions = SuggestionsFor(ranker, word, settings_.suggestion_count, weights_, ranking_);
  }
  return suggestion_cache_.emplace(word, std::move(suggestions)).first->second;
}

std::vector<Region> SpellChecker::IgnoredRanges(std::string_view text) const {
  return ignore_patterns_.Matches(text);
}

// Appends to `out`, whose existing entries count toward `limit`. Offsets are those of the whole
// text, and with regions in ascending order the findings come out in ascending order too.
void SpellChecker::CheckWithin(std::string_view text, const std::vector<Region>& regions, size_t begin,
                               size_t end, bool in_code, const std::unordered_set<std::string>& defined,
                               const std::vector<Region>& ignored_ranges,
                               const std::unordered_set<std::string>& ignored, size_t limit,
                               std::vector<Misspelling>& out) const {
  for (const Region& region : regions) {
    // A region outside the window ends up with `from` not below `to`, and the loop does not run.
    const size_t from = std::max(region.begin, begin);
    const size_t to = std::min(region.end, end);
    // A line at a time: words never cross a line's end, and a huge region
    // then never needs the places of all its words at once.
    for (size_t line = from; line < to;) {
      const size_t line_end = std::min(LineEndAt(text, line), to);
      if (!CheckLine(text, line, line_end, in_code, defined, ignored_ranges, ignored, limit, out)) return;
      line = line_end;
    }
  }
}

bool SpellChecker::CheckLine(std::string_view text, size_t from, size_t to, bool in_code,
                             const std::unordered_set<std::string>& defined,
                             const std::vector<Region>& ignored_ranges,
                             const std::unordered_set<std::string>& ignored, size_t limit,
                             std::vector<Misspelling>& out) const {
  {
    const std::string_view part = text.substr(from, to - from);
    // The finder sees only this part, so its offsets count from the part's start and `from` must
    // be added back.
    for (const WordSpan& span : FindWords(part, settings_.min_word_length)) {
      const size_t offset = from + span.offset;
      const std::string_view word = text.substr(offset, span.length);
      if (IsKnown(word) || ignored.contains(UpperCase(word))) continue;
      // Applies to code families only; the same word in plain text or Markdown is still reported.
      if (in_code && IsCodeWord(UpperCase(word))) continue;
      // The whole identifier is looked up, not the word: where my_wrod is defined, "wrod" inside
      // it is accepted, but "wrod" standing alone is not.
      if (!defined.empty() && defined.contains(std::string(IdentifierAround(text, offset, span.length)))) continue;
      // One shared byte is enough to leave the word out; the pattern need not cover it all.
      if (!ignored_ranges.empty() && Overlaps(ignored_ranges, offset, offset + span.length)) continue;
      out.push_back({offset, span.length, std::string(word)});
      if (out.size() >= limit) return false;
    }
  }
  return true;
}

CheckResult SpellChecker::Check(std::string_view text, LanguageFamily family,
                                const std::unordered_set<std::string>& ignored, size_t limit) const {
  CheckResult result;
  if (!dictionary_) return result;
  result.regions = CheckedRegions(text, family, settings_.comments_and_strings_only);
  result.defined = DefinedIdentifiers(text, family);
  CheckWithin(text, result.regions, 0, text.size(), IsCode(family), result.defined, IgnoredRanges(text), ignored,
              limit, result.misspellings);
  // Also true when the text holds exactly `limit` misspellings and no more. That errs toward
  // caution: it only makes the next Recheck read the whole text.
  result.cut = result.misspellings.size() >= limit;
  return result;
}

// Misspellings outside the edited lines are copied without being looked up again. `previous` must
// therefore come from the same settings, word files, family and `ignored`, and `span` must lead
// from the text checked then to `text`.
CheckResult SpellChecker::Recheck(const CheckResult& previous, const ChangedSpan& span, std::string_view text,
                                  LanguageFamily family, const std::unordered_set<std::string>& ignored,
                                  size_t limit) const {
  // A cut result does not know what lies beyond its last entry, so there is nothing complete to
  // carry over.
  if (!dictionary_ || previous.cut) return Check(text, family, ignored, limit);
  // Words never cross a line's end, so the lines the edit touched are the
  // whole of what may read differently.
  const size_t line_begin = LineBeginAt(text, span.begin);
  const size_t line_end = LineEndAt(text, span.new_end);
  const ptrdiff_t delta = static_cast<ptrdiff_t>(span.new_end) - static_cast<ptrdiff_t>(span.old_end);
  // The same line end in the old text. Inserting 3 bytes at 12 gives the span {12, 12, 15} and a
  // delta of 3, so a line end at 30 now was at 27.
  const size_t old_line_end = static_cast<size_t>(static_cast<ptrdiff_t>(line_end) - delta);

  CheckResult result;
  result.regions = CheckedRegions(text, family, settings_.comments_and_strings_only);
  result.defined = DefinedIdentifiers(text, family);
  // An edit can reach past its own lines: a newly defined name silences its uses elsewhere, and an
  // opened comment changes what is checked below it. The carried results would then be wrong.
  if (result.defined != previous.defined ||
      OutsideWindow(result.regions, line_begin, line_end, 0) !=
          OutsideWindow(previous.regions, line_begin, old_line_end, delta)) {
    return Check(text, family, ignored, limit);
  }
  for (const Misspelling& misspelling : previous.misspellings) {
    // Relies on the misspellings being sorted by offset, which the three steps here preserve:
    // before the window, inside it, after it.
    if (misspelling.offset >= line_begin) break;
    result.misspellings.push_back(misspelling);
  }
  // The patterns run over the whole text, as CheckLine compares their matches with whole-text
  // offsets.
  CheckWithin(text, result.regions, line_begin, line_end, IsCode(family), result.defined, IgnoredRanges(text),
              ignored, limit, result.misspellings);
  for (const Misspelling& misspelling : previous.misspellings) {
    // Compared in old offsets, before moving. Entries between line_begin and old_line_end are
    // dropped because those lines have just been checked afresh.
    if (misspelling.offset < old_line_end) continue;
    Misspelling moved = misspelling;
    moved.offset = static_cast<size_t>(static_cast<ptrdiff_t>(moved.offset) + delta);
    result.misspellings.push_back(std::move(moved));
  }
  // The entries carried over after the window are not held to `limit`, and reaching it inside the
  // window leaves lines unread. A full Check then returns the first ones in order and sets `cut`.
  if (result.misspellings.size() >= limit) return Check(text, family, ignored, limit);
  return result;
}

}  // namespace quenvar::lsp
