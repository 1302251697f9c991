// The engine's public face: the dictionary, loaded from a word file, and the
// recognition of words and lines against it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_bytes.h"
#include "engine/letter_profile.h"
#include "engine/score.h"
#include "engine/weight_set.h"

namespace quenvar {

struct NamedScanKernel;

/// One ranked suggestion: an entry of the word list and its score.
struct Suggestion {
  uint32_t index = 0;     ///< place of the entry in AllWords()
  std::string_view text;  ///< the entry as stored; valid until the next load
  int32_t score = 0;

  bool operator==(const Suggestion&) const = default;
};

/// A word list indexed by first and last letter, with a letter profile for
/// every entry, and the recognizer that matches typed words against it.
class QuenvarClass {
 public:
  /// An empty dictionary, scored with the fastest kernel this processor runs.
  QuenvarClass();
  /// An empty dictionary scored with `kernel`, so that tests can run each
  /// kernel the processor has.
  explicit QuenvarClass(const NamedScanKernel& kernel);
  ~QuenvarClass();
  /// A moved-from dictionary may only be assigned to or destroyed.
  QuenvarClass(QuenvarClass&&) noexcept;
  QuenvarClass& operator=(QuenvarClass&&) noexcept;

  /// Replaces the dictionary with the lines of `file_name`. Throws
  /// FileOpenError, leaving the dictionary as it was, when it cannot be read
  /// or is no regular file (a pipe or device only where `non_regular` says).
  void LoadWords(const std::string& file_name, NonRegular non_regular = NonRegular::kRefuse);
  /// LoadWords, keeping the built dictionary in `index_file` (none when
  /// empty): when that file holds the dictionary of this very list, built
  /// by this version, it is read instead of built; otherwise the dictionary
  /// is built and the file (re)written, a failure to write being ignored.
  /// The file is checked as any outside input: one that is damaged or not
  /// what it should be is passed over.
  void LoadWords(const std::string& file_name, const std::string& index_file,
                 NonRegular non_regular = NonRegular::kRefuse);
  /// Replaces the dictionary with the lines of `text` (word-file rules).
  void LoadWordsFromText(std::string_view text);

  /// The best entry for `word`, or `word` itself as passed in when nothing
  /// scores high enough; the empty string for a blank word.
  [[nodiscard]] std::string RecognizeWord(std::string_view word, const WeightSet& weights) const;
  /// RecognizeWord with the process-wide weights.
  [[nodiscard]] std::string RecognizeWord(std::string_view word) const;

  /// The `count` best entries for `word`, best first, ties in list order:
  /// exactly what scoring every candidate and sorting gives, whatever the
  /// scores (MinimumScore cuts nothing). A word that the exact look-up finds
  /// gets that entry alone; a blank word gets none. The first suggestion is
  /// what RecognizeWord returns whenever it accepts a candidate.
  [[nodiscard]] std::vector<Suggestion> Suggest(std::string_view word, size_t count,
                                                const WeightSet& weights) const;

  /// Every word of `line` recognized, joined with single blanks.
  [[nodiscard]] std::string RecognizeLine(std::string_view line, const WeightSet& weights) const;
  /// RecognizeLine with the process-wide weights.
  [[nodiscard]] std::string RecognizeLine(std::string_view line) const;

  /// The index in AllWords() of the entry equal to `word` ignoring case.
  [[nodiscard]] std::optional<size_t> IndexOf(std::string_view word) const;
  /// The indexes of every entry that recognition scores for `word`, each
  /// once, in list order. Slow: for explaining, not for recognizing.
  [[nodiscard]] std::vector<uint32_t> CandidatesOf(const PreparedWord& word,
                                                   const WeightSet& weights) const;

  /// A copy of every entry once, in list order, spelled as first seen in
  /// the file.
  [[nodiscard]] std::vector<std::string> AllWords() const;
  /// The number of entries.
  [[nodiscard]] size_t WordCount() const;
  /// Entry `index` of AllWords(), without copying.
  [[nodiscard]] std::string_view Word(size_t index) const;
  /// The letter profile of AllWords()[index].
  [[nodiscard]] const ApproximizerClass& ProfileOf(size_t index) const;
  /// The entries whose first character, upper-cased, is `letter`, in order.
  [[nodiscard]] std::vector<std::string_view> FirstLetterWords(char letter) const;
  /// The entries whose last character, upper-cased, is `letter`, in order.
  [[nodiscard]] std::vector<std::string_view> LastLetterWords(char letter) const;

 private:
  struct Dictionary;

  std::unique_ptr<Dictionary> dictionary_;
};

}  // namespace quenvar
