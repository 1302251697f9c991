/*
 * Turns a typed line into a corrected one, a sentence at a time. Readings lists, for each word,
 * the word as typed and the dictionary entries near it; ChooseReadings then picks one index per
 * word so that the words' own values and the log probabilities of neighbouring pairs sum highest,
 * and CorrectLine writes out what was picked. The reading as typed must stand at index 0 of each
 * list, because Weighed exempts that place from its cut. Readings of short words are kept in a
 * cache that the const methods share under a shared mutex.
 */
#include "engine/context_correction.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <numeric>

#include "engine/edit_distance.h"
#include "engine/score.h"
#include "engine/suggestion_ranking.h"
#include "engine/sentence_words.h"
#include "engine/text.h"
#include "engine/typed_case.h"

namespace quenvar {
namespace {

/// a + b, held at the ends of int64_t instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // The builtin returns true on overflow. That takes two operands of the same sign, so the sign of
  // b alone tells which end was passed.
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// Neighbours * ln P(word | previous): below 2^47 in size.
int64_t NeighbourTerm(const ContextModel& model, const ContextWeights& weights, ContextWord previous,
                      ContextWord word) {
  return int64_t{weights.Neighbours} * model.LogProbability(previous, word);
}

/// The readings of `readings` ChooseReadings weighs: as typed, then the
/// kReadingsPerWord entries of highest value, ties in their order.
std::vector<size_t> Weighed(const CandidateReadings& readings, const ContextWeights& weights,
                            std::vector<int64_t>& values) {
  // Holds indices into `readings`, while `values` stays in the order of `readings` itself; a
  // caller therefore looks up values[kept[k]], not values[k].
  std::vector<size_t> kept(readings.size());
  std::iota(kept.begin(), kept.end(), size_t{0});
  values.resize(readings.size());
  for (size_t i = 0; i < readings.size(); ++i) values[i] = ReadingValue(readings[i], weights);
  // The sort starts behind index 0, so the word as typed survives however low its value. Of 12
  // readings, the 11 entries are sorted and the list is cut to 9: the typed word and 8 entries.
  // With 9 or fewer nothing is sorted and the order of finding stands.
  if (kept.size() > kReadingsPerWord + 1) {
    std::stable_sort(kept.begin() + 1, kept.end(), [&](size_t a, size_t b) { return values[a] > values[b]; });
    kept.resize(kReadingsPerWord + 1);
  }
  return kept;
}

}  // namespace

// The length is held at 1000 before the division, so the quotient fits 32 bits for any size_t. 3
// letters give 1 + 0, 4 give 1 + 1, and 1000 or more give 251.
uint32_t MostSlipsFor(size_t letters) { return 1 + static_cast<uint32_t>(std::min<size_t>(letters, 1000) / 4); }

// The floor of two matters only below four letters, where MostSlipsFor gives 1.
uint32_t MostContextSlipsFor(size_t letters) { return std::max<uint32_t>(2, MostSlipsFor(letters)); }

int64_t ReadingValue(const CandidateReading& reading, const ContextWeights& weights) {
  if (!reading.as_typed) {
    // At most 2^62 + 2^40 in size: the gap is kept below 2^31, the distance
    // and frequency at most 2^8.
    return int64_t{weights.ContextFrequency} * reading.frequency -
           int64_t{weights.ContextScoreGap} * reading.score_gap -
           int64_t{weights.ContextEditDistance} * reading.edit_distance;
  }
  // A listed word kept has one flat value: sightings, capital and spelling count only for unlisted
  // words.
  if (reading.entry != CandidateReading::kNoEntry) return weights.KeepListed;
  // The spelling's log is a 32-bit number, and so is its weight.
  return int64_t{weights.KeepUnlisted} + int64_t{weights.KeepLearned} * std::min<uint32_t>(reading.times_seen, 3) +
         (reading.name ? int64_t{weights.KeepName} : 0) + int64_t{weights.KeepSpelling} * reading.spelling_log;
}

// Each word needs at least one reading, which Readings ensures by adding the typed one first.
// Inside, `best`, `next` and `back` count places in the weighed list; they become indices into the
// word's readings only when `chosen` is filled. A word costs at most 9 * 9 neighbour terms.
std::vector<size_t> ChooseReadings(std::span<const CandidateReadings> sentence, const ContextModel& model,
                                   const ContextWeights& weights) {
  // Viterbi over the readings: best[k] is the highest sum of a reading of
  // the words so far that ends in the word's k-th weighed reading, and
  // back[w][k] the reading of word w - 1 it came from.
  std::vector<std::vector<size_t>> weighed(sentence.size());
  std::vector<std::vector<size_t>> back(sentence.size());
  std::vector<int64_t> values, best, next;
  // Before the first word there is a single path, worth 0, ending in the sentence start. The first
  // word thus gets its start term in the same loop as the others.
  std::vector<ContextWord> previous_words{kSentenceStart};
  best.assign(1, 0);
  for (size_t w = 0; w < sentence.size(); ++w) {
    weighed[w] = Weighed(sentence[w], weights, values);
    next.assign(weighed[w].size(), std::numeric_limits<int64_t>::min());
    back[w].assign(weighed[w].size(), 0);
    std::vector<ContextWord> words;
    for (size_t k = 0; k < weighed[w].size(); ++k) {
      const CandidateReading& reading = sentence[w][weighed[w][k]];
      words.push_back(reading.model_word);
      for (size_t j = 0; j < best.size(); ++j) {
        const int64_t total = SaturatingAdd(
            SaturatingAdd(best[j], NeighbourTerm(model, weights, previous_words[j], reading.model_word)),
            values[weighed[w][k]]);
        // The strict comparison keeps the earliest predecessor on a tie: totals of 10, 12 and 12
        // leave back[w][k] at 1.
        if (j == 0 || total > next[k]) {
          next[k] = total;
          back[w][k] = j;
        }
      }
    }
    // Both swaps belong together: best[j] is the sum of a path that ends in previous_words[j].
    best.swap(next);
    previous_words.swap(words);
  }
  if (sentence.empty()) return {};
  size_t last = 0;
  int64_t highest = std::numeric_limits<int64_t>::min();
  for (size_t k = 0; k < best.size(); ++k) {
    // Ending the sentence has its own term, so the path that led after the last word can still
    // lose here.
    const int64_t total = SaturatingAdd(best[k], NeighbourTerm(model, weights, previous_words[k], kSentenceEnd));
    if (k == 0 || total > highest) {
      highest = total;
      last = k;
    }
  }
  std::vector<size_t> chosen(sentence.size());
  // Follows the back pointers from the last word to the first. The test comes before the
  // decrement, so the body sees w from size - 1 down to 0 without the unsigned index wrapping.
  for (size_t w = sentence.size(); w-- > 0;) {
    chosen[w] = weighed[w][last];
    last = back[w][last];
  }
  return chosen;
}

// With both neighbours fixed each reading can be valued alone, without a search over paths. All
// readings are ranked, with no cut to kReadingsPerWord.
std::vector<size_t> OrderByNeighbours(std::span<const CandidateReading> readings, ContextWord left,
                                      ContextWord right, const ContextModel& model,
                                      const ContextWeights& weights) {
  std::vector<int64_t> values(readings.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    values[i] = SaturatingAdd(SaturatingAdd(ReadingValue(readings[i], weights),
                                            NeighbourTerm(model, weights, left, readings[i].model_word)),
                              NeighbourTerm(model, weights, readings[i].model_word, right));
  }
  std::vector<size_t> order(readings.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] > values[b]; });
  return order;
}

// The weights are copied, the rest is held by reference. Cached readings are never dropped, so
// dictionary, ranking data and model must stay unchanged while the corrector lives.
ContextCorrector::ContextCorrector(const QuenvarClass& dictionary, const RankingData& data,
                                   const ContextModel& model, const WeightSet& weights)
    : dictionary_(dictionary),
      data_(data),
      model_(model),
      weights_(weights),
      short_words_(dictionary, data.frequencies, data.never_suggest) {}

// `itself` is the word's own entry, or kNoEntry for an unlisted word, and only the latter asks
// Suggest. `entries` and `scores` run in parallel: Collect adds entries behind the scored ones,
// and the loop from `scored` on fills in their scores.
void ContextCorrector::AddEntryReadings(std::string_view word, uint32_t itself, CandidateReadings& readings) const {
  std::vector<uint32_t> entries;
  std::vector<int32_t> scores;
  if (itself == CandidateReading::kNoEntry) {
    for (const Suggestion& found : dictionary_.Suggest(word, kRankedCandidates, weights_)) {
      entries.push_back(found.index);
      scores.push_back(found.score);
    }
  }
  const size_t scored = entries.size();
  short_words_.Collect(word, entries);
  const PreparedWord prepared = PreparedWord::From(word);
  for (size_t i = scored; i < entries.size(); ++i) {
    scores.push_back(
        ScoreCandidate(prepared, dictionary_.Word(entries[i]), dictionary_.ProfileOf(entries[i]), weights_).Total());
  }
  // The gap is counted from the best score, as the ranking counts it: for a
  // listed word, its own.
  int32_t best_score = scored > 0 ? scores.front() : 0;
  if (itself != CandidateReading::kNoEntry) {
    best_score = ScoreCandidate(prepared, dictionary_.Word(itself), dictionary_.ProfileOf(itself), weights_).Total();
  }
  const EditDistanceFrom distance_from(word);
  const uint32_t most_slips = MostContextSlipsFor(word.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // The word's own entry is already there as the reading as typed.
    if (entries[i] == itself || data_.never_suggest.Contains(entries[i])) continue;
    const std::string_view text = dictionary_.Word(entries[i]);
    CandidateReading reading;
    reading.as_typed = false;
    // A distance beyond most_slips + 1 need not be exact, since anything above most_slips is
    // dropped next.
    reading.edit_distance = distance_from.To(text, most_slips + 1);
    if (reading.edit_distance > most_slips) continue;
    reading.entry = entries[i];
    reading.model_word = model_.Find(text);
    reading.score_gap = RankedScoreGap(best_score, scores[i]);
    reading.frequency = data_.frequencies.Of(entries[i]);
    readings.push_back(reading);
  }
}

void ContextCorrector::AddShortWordReadings(std::string_view word, uint32_t itself,
                                            CandidateReadings& readings) const {
  // Short words are few and come back again and again ("the", "of"), so
  // their readings, which hang on the word alone in any letter case, are
  // worked out once.
  uint32_t key = 0;
  // One byte per raised letter, the first lowest, so "of" and "OF" both give 0x464F. The key has
  // room for four letters; Readings sends only short words made of letters.
  for (size_t i = 0; i < word.size(); ++i) key |= uint32_t{static_cast<unsigned char>(UpCase(word[i]))} << (8 * i);
  {
    const std::shared_lock lock(cache_mutex_);
    if (const auto found = short_word_cache_.find(key); found != short_word_cache_.end()) {
      readings.insert(readings.end(), found->second.begin(), found->second.end());
      return;
    }
  }
  // Worked out with no lock held, so two threads may do the same word at once; emplace then keeps
  // whichever came first. The copy into `readings` must precede the move into the cache.
  CandidateReadings found;
  AddEntryReadings(word, itself, found);
  readings.insert(readings.end(), found.begin(), found.end());
  const std::unique_lock lock(cache_mutex_);
  if (short_word_cache_.size() < kMostCachedWords) short_word_cache_.emplace(key, std::move(found));
}

std::vector<CandidateReadings> ContextCorrector::Readings(std::span<const std::string_view> sentence) const {
  std::vector<ContextWord> model_words;
  model_words.reserve(sentence.size());
  // Looked up for the whole sentence first, because judging word w also needs word w + 1.
  for (const std::string_view word : sentence) model_words.push_back(model_.Find(word));
  std::vector<CandidateReadings> readings(sentence.size());
  for (size_t w = 0; w < sentence.size(); ++w) {
    const std::string_view word = sentence[w];
    CandidateReading as_typed;
    as_typed.model_word = model_words[w];
    if (const std::optional<size_t> listed = dictionary_.IndexOf(word)) {
      as_typed.entry = static_cast<uint32_t>(*listed);
    }
    as_typed.times_seen = model_.TimesSeen(model_words[w]);
    if (as_typed.entry == CandidateReading::kNoEntry) {
      as_typed.spelling_log = model_.SpellingLogProbability(word) - model_.TypicalSpellingLog();
    }
    // A capital on the first word says nothing about a name, hence w > 0. The word must not be
    // empty.
    as_typed.name = w > 0 && word.front() >= 'A' && word.front() <= 'Z';
    readings[w].push_back(as_typed);
    const ContextWord before = w == 0 ? kSentenceStart : model_words[w - 1];
    const ContextWord after = w + 1 == sentence.size() ? kSentenceEnd : model_words[w + 1];
    // One seen pair on either side is enough. The neighbours are taken as typed, not as corrected.
    const bool fits = model_.SawPair(before, model_words[w]) || model_.SawPair(model_words[w], after);
    const bool is_short = word.size() <= ShortWordEntries::kShortWord &&
                          std::all_of(word.begin(), word.end(), [](char c) { return IsLetter(UpCase(c)); });
    // A listed word that is long, or that fits, falls through both branches and keeps its typed
    // reading alone.
    if (is_short && (as_typed.entry == CandidateReading::kNoEntry || !fits)) {
      AddShortWordReadings(word, as_typed.entry, readings[w]);
    } else if (as_typed.entry == CandidateReading::kNoEntry) {
      AddEntryReadings(word, as_typed.entry, readings[w]);
    }
  }
  return readings;
}

// The view points into the dictionary or into `typed`, so it must not outlive them. A listed word
// kept comes back in the list's spelling, not the typed one.
std::string_view ContextCorrector::TextOf(const CandidateReading& reading, std::string_view typed) const {
  return reading.entry == CandidateReading::kNoEntry ? typed : dictionary_.Word(reading.entry);
}

std::string ContextCorrector::CorrectLine(std::string_view line, const ContextWeights& weights) const {
  std::string result;
  ForEachSentence(line, [&](const std::vector<std::string_view>& sentence) {
    const std::vector<CandidateReadings> readings = Readings(sentence);
    const std::vector<size_t> chosen = ChooseReadings(readings, model_, weights);
    for (size_t w = 0; w < sentence.size(); ++w) {
      // `result` runs on across sentences, so this blank also parts the last word of one from the
      // first of the next.
      if (!result.empty()) result += ' ';
      const CandidateReading& reading = readings[w][chosen[w]];
      if (reading.entry == CandidateReading::kNoEntry) {
        result += UpperCase(sentence[w]);
      } else {
        result += InTypedCase(dictionary_.Word(reading.entry), TypedCaseOf(sentence[w]));
      }
    }
  });
  return result;
}

}  // namespace quenvar
