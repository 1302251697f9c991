// Checking a document: the rules that pick its words to look up, the words
// the project and the user accept, and the speller that judges the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lsp/checked_regions.h"
#include "lsp/file_notices.h"
#include "lsp/file_stamp.h"
#include "lsp/ignore_patterns.h"
#include "lsp/known_words_file.h"
#include "lsp/server_settings.h"
#include "lsp/text_document.h"
#include "settings/settings_file.h"
#include "speller/speller.h"
#include "speller/suggestions_in_context.h"

namespace quenvar::lsp {

/// A word the look-up did not find, at its byte offset in the document,
/// with the best replacement the speller has for it.
struct Misspelling {
  size_t offset = 0;
  size_t length = 0;
  std::string word;
  std::string suggestion;  ///< empty when there is none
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

/// Checks documents against the speller, the project's and the user's word
/// files. Files are looked at again (by time stamp) at every Refresh.
class DocumentChecker {
 public:
  /// Takes the settings and the workspace root (empty for none). Problems
  /// such as a bad pattern are added to `problems`.
  void Configure(const ServerSettings& settings, const std::string& workspace_root,
                 std::vector<std::string>& problems);
  /// Reloads whatever file changed; true when results may differ. What
  /// the log should hear (ranking data missing beside the list, a
  /// vocabulary a check could not read) goes to `problems`; a file that
  /// cannot be used is told by Notices().
  bool Refresh(std::vector<std::string>& problems);
  /// For each file the checker reads (the word list, the weights, the
  /// project's and the user's word files), what the user is told while it
  /// cannot be used.
  FileNotices Notices() const;

  /// The first `limit` misspellings in `document`, written in the language
  /// `language_id` (canonical), in order. Words in `ignored` (upper-cased)
  /// and the identifiers the text defines are left out.
  CheckResult Check(const TextDocument& document, const std::string& language_id,
                    const std::unordered_set<std::string>& ignored, size_t limit) const;
  /// Check after an edit, re-checking only the lines `span` touched and
  /// keeping `previous` for the others. The whole text is checked when the
  /// edit changed anything outside those lines: where comments, strings or
  /// code fences begin or end, or which names the text defines.
  CheckResult Recheck(const CheckResult& previous, const ChangedSpan& span, const TextDocument& document,
                      const std::string& language_id, const std::unordered_set<std::string>& ignored,
                      size_t limit) const;
  /// The ranked replacements for `word` (remembered until a file changes).
  const std::vector<std::string>& SuggestionsOf(const std::string& word) const;
  /// The first `count` of the ranked replacements for `word`, ordered by how
  /// well each fits between `neighbours` (OrderInContext), for one place in
  /// a document: its quick fixes and the one its diagnostic names.
  std::vector<std::string> SuggestionsBeside(const std::string& word, const NeighbourWords& neighbours,
                                             size_t count = SIZE_MAX) const;
  /// True when the speller of documents in `language_id` (the vocabularies
  /// it chooses) or a word file holds `word`, or it is a possessive or a
  /// contraction of such a word.
  bool IsKnown(std::string_view word, const std::string& language_id = "plaintext") const;

  /// The loaded words the checker judges by, shared with every checker on
  /// the same word list; none before a list is read.
  const std::shared_ptr<const SpellerWords>& Words() const { return words_; }

 private:
  /// What looking up the words of one text needs beside the places to look.
  struct WordCheck {
    const TextDocument& document;
    const Speller& speller;
    bool in_code;
    const std::unordered_set<std::string>& defined;
    /// In code, the insides of its comments and strings: prose, where words
    /// are not written together.
    const std::vector<Region>& prose;
    std::vector<Region> ignored_ranges;
    const std::unordered_set<std::string>& ignored;
    size_t limit;
  };

  bool RefreshDictionary(std::vector<std::string>& problems);
  bool RefreshWeights();
  /// The speller for documents in `language_id`: the list with the
  /// vocabularies the language chooses (made on first use).
  const Speller& SpellerFor(const std::string& language_id) const;
  bool IsKnownTo(const Speller& speller, std::string_view word) const;
  /// IsSlipOfCommonWord under the current list and weights (remembered).
  bool IsSlip(const std::string& word) const;
  std::vector<Region> IgnoredRanges(const TextDocument& document) const;
  /// The misspellings among the words of `regions` within [begin, end).
  void CheckWithin(const WordCheck& check, const std::vector<Region>& regions, size_t begin, size_t end,
                   std::vector<Misspelling>& out) const;
  /// CheckWithin for the part [from, to) of one line; false once the limit is reached.
  bool CheckLine(const WordCheck& check, size_t from, size_t to, std::vector<Misspelling>& out) const;

  ServerSettings settings_;
  IgnorePatterns ignore_patterns_;
  std::string word_list_path_;
  std::string weights_path_;
  std::optional<FileStamp> word_list_stamp_;
  std::optional<FileStamp> weights_stamp_;
  bool weights_loaded_ = false;
  std::optional<Notice> word_list_notice_;
  std::optional<Notice> weights_notice_;
  std::shared_ptr<const SpellerWords> words_;
  SettingsWeights weights_;
  /// Over the words and weights last read; none until a word list is.
  std::optional<Speller> speller_;
  /// speller_ with the vocabularies of each languageId met so far.
  mutable std::unordered_map<std::string, Speller> language_spellers_;
  /// Vocabularies that could not be read, for the log at the next Refresh.
  mutable std::vector<std::string> vocabulary_problems_;
  KnownWordsFile project_words_;
  KnownWordsFile user_words_;
  /// By the word as typed: suggestions follow its letter case.
  mutable std::unordered_map<std::string, std::vector<std::string>> suggestion_cache_;
  /// By the word as typed: its ranked candidates, which SuggestionsBeside orders.
  mutable std::unordered_map<std::string, std::vector<RankedCandidate>> ranked_cache_;
  mutable std::unordered_map<std::string, bool> slip_cache_;
};

}  // namespace quenvar::lsp
