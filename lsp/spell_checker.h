// The checking itself: the word list, the weights, the accepted words and
// the rules that pick the words of a document to look up.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/quenvar.h"
#include "engine/ranking_data.h"
#include "engine/ranking_weights.h"
#include "lsp/checked_regions.h"
#include "lsp/ignore_patterns.h"
#include "lsp/known_words_file.h"
#include "lsp/server_settings.h"

namespace quenvar::lsp {

/// A word the look-up did not find, at its byte offset in the document.
struct Misspelling {
  size_t offset = 0;
  size_t length = 0;
  std::string word;
  bool operator==(const Misspelling&) const = default;
};

/// What checking a whole text found, with what a partial re-check after an
/// edit needs to know: which parts were checked and which names defined.
struct CheckResult {
  std::vector<Misspelling> misspellings;
  std::vector<Region> regions;
  std::unordered_set<std::string> defined;
  bool cut = false;  ///< stopped at the limit
};

/// Where a text changed since it was last checked: bytes [begin, old_end)
/// of the old text are bytes [begin, new_end) of the new one.
struct ChangedSpan {
  size_t begin = 0;
  size_t old_end = 0;
  size_t new_end = 0;
};

/// `span` widened by one more edit that replaced bytes [begin, end) of the
/// current text with `inserted` bytes; none gives just that edit.
ChangedSpan WidenedSpan(const std::optional<ChangedSpan>& span, size_t begin, size_t end, size_t inserted);

/// The word list the server uses by default: QuenvarWrds.txt in the current
/// folder, beside the program, or installed.
std::string DefaultWordListPath();
/// The weights the server uses by default: the tuned weights shipped beside
/// the program or installed with it; empty when neither is there.
std::string DefaultWeightsPath();

/// Checks documents against a word list, the project's and the user's word
/// files. Files are looked at again (by time stamp) at every Refresh.
class SpellChecker {
 public:
  /// Takes the settings and the workspace root (empty for none). Problems
  /// such as a bad pattern are added to `problems`.
  void Configure(const ServerSettings& settings, const std::string& workspace_root,
                 std::vector<std::string>& problems);
  /// Reloads whatever file changed; true when results may differ. A word
  /// list that cannot be read is reported in `problems` once.
  bool Refresh(std::vector<std::string>& problems);

  /// The first `limit` misspellings in `text`, in order. Words in
  /// `ignored` (upper-cased) and the identifiers the text defines are left out.
  CheckResult Check(std::string_view text, LanguageFamily family,
                    const std::unordered_set<std::string>& ignored, size_t limit) const;
  /// Check after an edit, re-checking only the lines `span` touched and
  /// keeping `previous` for the others. The whole text is checked when the
  /// edit changed anything outside those lines: where comments, strings or
  /// code fences begin or end, or which names the text defines.
  CheckResult Recheck(const CheckResult& previous, const ChangedSpan& span, std::string_view text,
                      LanguageFamily family, const std::unordered_set<std::string>& ignored,
                      size_t limit) const;
  /// The ranked replacements for `word` (remembered until a file changes).
  const std::vector<std::string>& SuggestionsOf(const std::string& word) const;
  /// True when the word list or a word file holds `word`.
  bool IsKnown(std::string_view word) const;

  const std::string& ProjectWordsPath() const { return project_words_.Path(); }
  const std::string& UserWordsPath() const { return user_words_.Path(); }

 private:
  struct Stamp {
    std::timespec time{};
    long long size = -1;
    bool operator==(const Stamp& other) const {
      return time.tv_sec == other.time.tv_sec && time.tv_nsec == other.time.tv_nsec && size == other.size;
    }
  };
  static std::optional<Stamp> StampOf(const std::string& path);
  bool RefreshDictionary(std::vector<std::string>& problems);
  bool RefreshWeights(std::vector<std::string>& problems);
  bool InDictionary(const std::string& upper_word) const;
  std::vector<Region> IgnoredRanges(std::string_view text) const;
  /// The misspellings among the words of `regions` within [begin, end).
  void CheckWithin(std::string_view text, const std::vector<Region>& regions, size_t begin, size_t end,
                   bool in_code, const std::unordered_set<std::string>& defined,
                   const std::vector<Region>& ignored_ranges, const std::unordered_set<std::string>& ignored,
                   size_t limit, std::vector<Misspelling>& out) const;
  /// CheckWithin for the part [from, to) of one line; false once `limit` is reached.
  bool CheckLine(std::string_view text, size_t from, size_t to, bool in_code,
                 const std::unordered_set<std::string>& defined, const std::vector<Region>& ignored_ranges,
                 const std::unordered_set<std::string>& ignored, size_t limit, std::vector<Misspelling>& out) const;

  ServerSettings settings_;
  IgnorePatterns ignore_patterns_;
  std::string word_list_path_;
  std::string weights_path_;
  std::optional<Stamp> word_list_stamp_;
  std::optional<Stamp> weights_stamp_;
  bool weights_loaded_ = false;
  bool word_list_reported_ = false;
  std::unique_ptr<QuenvarClass> dictionary_;
  WeightSet weights_;
  RankingData ranking_data_;  ///< read beside the word list, with it
  RankingWeights ranking_;
  KnownWordsFile project_words_;
  KnownWordsFile user_words_;
  /// By the word as typed: suggestions follow its letter case.
  mutable std::unordered_map<std::string, std::vector<std::string>> suggestion_cache_;
};

}  // namespace quenvar::lsp
