// Correcting whole sentences: each word's correction chosen among its
// candidates by the error model (score gap, typing slips, how common the
// entry is) and by how well it fits between its neighbours.
#pragma once

#include <cstdint>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/context_model.h"
#include "engine/context_weights.h"
#include "engine/ranking_data.h"
#include "engine/short_word_entries.h"

namespace quenvar {

/// The most typing slips a correction may lie from the word it replaces:
/// one, and one more for every four letters of the word. Farther than that
/// the word is more likely a name the list lacks than a slip.
uint32_t MostSlipsFor(size_t letters);

/// The most typing slips a correction by context may lie from the word: two,
/// or MostSlipsFor when more, since the neighbours can vouch for a second
/// slip in a short word ("tws" for "the").
uint32_t MostContextSlipsFor(size_t letters);

/// One way to read a typed word: as typed, or as an entry put in its place.
struct CandidateReading {
  static constexpr uint32_t kNoEntry = 0xFFFF'FFFF;

  bool as_typed = true;                  ///< the word kept, not replaced
  uint32_t entry = kNoEntry;             ///< the entry put in, or the word's own; kNoEntry for an unlisted word kept
  ContextWord model_word = kUnseenWord;  ///< the reading as the model knows it
  int64_t score_gap = 0;                 ///< for an entry put in: as the ranking counts it
  uint32_t edit_distance = 0;            ///< for an entry put in: typing slips from the word
  uint8_t frequency = 0;                 ///< for an entry put in: how often it is used
  uint32_t times_seen = 0;               ///< kept: how often the model saw the word
  int32_t spelling_log = 0;              ///< kept: ln P of its letters by the letter model, less the learned words' mean
  bool name = false;                     ///< kept: a capital, and no sentence starts with it
};

/// The readings of one word: as typed first, then the entries in the order
/// they were found.
using CandidateReadings = std::vector<CandidateReading>;

/// How many entries, the highest valued by themselves, a word keeps as
/// readings: more let the neighbours pick an unlikely slip for a likely
/// word.
inline constexpr size_t kReadingsPerWord = 8;

/// What `reading` is worth by itself, its neighbours aside. Never overflows.
int64_t ReadingValue(const CandidateReading& reading, const ContextWeights& weights);

/// The reading chosen for each word of a sentence: the readings (as typed
/// and the kReadingsPerWord entries of highest ReadingValue) whose values
/// and neighbour terms, the sentence's start and end included, sum highest;
/// on a tie the earlier reading of the earlier word. Sums saturate.
std::vector<size_t> ChooseReadings(std::span<const CandidateReadings> sentence, const ContextModel& model,
                                   const ContextWeights& weights);

/// The readings of one word, highest first, by their value between the fixed
/// neighbours `left` and `right` (kSentenceStart and kSentenceEnd at the
/// ends): for ordering one word's suggestions when its neighbours stand.
std::vector<size_t> OrderByNeighbours(std::span<const CandidateReading> readings, ContextWord left,
                                      ContextWord right, const ContextModel& model,
                                      const ContextWeights& weights);

/// Corrects whole lines over one dictionary, its ranking data and a
/// context model, all of which must outlive it.
class ContextCorrector {
 public:
  ContextCorrector(const QuenvarClass& dictionary, const RankingData& data, const ContextModel& model,
                   const WeightSet& weights);

  /// The readings of each word of one sentence: as typed first; then for
  /// an unlisted word recognition's best candidates by score, and for a
  /// short word the common short entries near it, unless the word is listed
  /// and the model saw it after the word before or before the word after (a
  /// listed word that fits its context is taken as meant). Only entries
  /// within MostContextSlipsFor the word's length, none never to suggest.
  [[nodiscard]] std::vector<CandidateReadings> Readings(std::span<const std::string_view> sentence) const;

  /// `line` with each word replaced as ChooseReadings reads its sentence: a
  /// listed word kept or an entry put in, in the case the word was typed
  /// (InTypedCase: "Teh" gives "The", "She" stays "She"), an unlisted word
  /// kept in capitals, as recognition leaves what it cannot match; joined
  /// with single blanks.
  [[nodiscard]] std::string CorrectLine(std::string_view line, const ContextWeights& weights) const;

  /// What `reading` of the typed word `typed` reads: the entry as the word
  /// list spells it, or the word as typed.
  [[nodiscard]] std::string_view TextOf(const CandidateReading& reading, std::string_view typed) const;

  const ContextModel& Model() const { return model_; }

 private:
  void AddEntryReadings(std::string_view word, uint32_t itself, CandidateReadings& readings) const;
  void AddShortWordReadings(std::string_view word, uint32_t itself, CandidateReadings& readings) const;

  /// Enough for the short words of any real text, and a bound on the
  /// memory that a text of random letters can take.
  static constexpr size_t kMostCachedWords = 8192;

  const QuenvarClass& dictionary_;
  const RankingData& data_;
  const ContextModel& model_;
  WeightSet weights_;
  ShortWordEntries short_words_;
  mutable std::shared_mutex cache_mutex_;
  mutable std::unordered_map<uint32_t, CandidateReadings> short_word_cache_;  ///< by the raised letters
};

}  // namespace quenvar
