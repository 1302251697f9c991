/*
 * Judges recognition on word pairs and tallies the outcomes, spreading the work over threads.
 * ForEachChunk hands out index ranges from a shared counter, and each range writes only its own
 * slots of a vector sized beforehand, so results need no lock and keep pair order. Tallies are
 * added up after the threads have joined. The dictionary is shared by all workers and used through
 * a const reference.
 */
#include "cli/evaluation.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/quenvar.h"
#include "engine/split_words.h"
#include "engine/text.h"

namespace quenvar {
namespace {

// Small enough to keep both threads busy to the end, large enough that
// the shared counter is rarely touched.
constexpr size_t kChunk = 32;

/// The misspelling as correct prints it when it replaces no word.
std::string Untouched(std::string_view misspelling) {
  std::vector<std::string> words;
  SplitWords(misspelling, words);
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

/// Runs `work(begin, end)` over [0, count) in chunks on `jobs` threads, the
/// calling one included, which alone reports progress.
template <class Work>
void ForEachChunk(size_t count, unsigned jobs, const ProgressCallback& progress, Work work) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  auto worker = [&](bool reports) {
    for (;;) {
      // Each fetch_add claims a range no other thread gets: 70 items go out as 0-32, 32-64 and
      // 64-70. The counter runs past `count` as workers finish, which the next line takes as the
      // end.
      const size_t begin = next.fetch_add(kChunk);
      if (begin >= count) return;
      const size_t end = std::min(count, begin + kChunk);
      work(begin, end);
      // fetch_add returns the old total, so this chunk is added again to get the total that
      // includes it.
      const size_t finished = done.fetch_add(end - begin) + (end - begin);
      if (reports && progress) progress(finished);
    }
  };
  // The calling thread is one of the jobs, hence the minus one; 0 jobs is treated as 1.
  const unsigned helpers = std::clamp<unsigned>(jobs, 1, 1024) - 1;
  // Declared after the counters and the worker, so if the caller's own work throws, the jthreads
  // join before what they refer to is gone.
  std::vector<std::jthread> threads;
  // Starts no more helpers than there are chunks: 70 items and 8 jobs give 3 helpers, not 7.
  for (unsigned i = 0; i < helpers && i * kChunk < count; ++i) threads.emplace_back(worker, false);
  worker(true);
  threads.clear();  // joins
  // The caller may run out of chunks while helpers are still busy, so the full count is reported
  // once more after the join, even when it is 0.
  if (progress) progress(count);
}

}  // namespace

double Tally::CorrectShare() const {
  return Pairs() == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(Pairs());
}

void Tally::Add(Outcome outcome) {
  switch (outcome) {
    case Outcome::kCorrect:
      ++correct;
      break;
    case Outcome::kUnchanged:
      ++unchanged;
      break;
    case Outcome::kWrong:
      ++wrong;
      break;
  }
}

UsablePairs SplitByWordList(const QuenvarClass& dictionary, std::vector<WordPair> pairs) {
  UsablePairs split;
  for (WordPair& pair : pairs) {
    auto& into = dictionary.IndexOf(pair.correct) ? split.usable : split.not_in_word_list;
    into.push_back(std::move(pair));
  }
  return split;
}

PairResult JudgePair(const QuenvarClass& dictionary, const WordPair& pair,
                     const WeightSet& weights) {
  PairResult judged{Outcome::kWrong, dictionary.RecognizeLine(pair.misspelling, weights)};
  // Tested before the unchanged case, so a misspelling that already equals its correct word counts
  // as correct.
  if (SameText(judged.result, pair.correct)) {
    judged.outcome = Outcome::kCorrect;
  } else if (SameText(judged.result, Untouched(pair.misspelling))) {
    judged.outcome = Outcome::kUnchanged;
  }
  return judged;
}

std::vector<PairResult> JudgePairs(const QuenvarClass& dictionary,
                                   std::span<const WordPair> pairs, const WeightSet& weights,
                                   unsigned jobs, const ProgressCallback& progress) {
  std::vector<PairResult> results(pairs.size());
  ForEachChunk(pairs.size(), jobs, progress, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) results[i] = JudgePair(dictionary, pairs[i], weights);
  });
  return results;
}

Tally CountOutcomes(const QuenvarClass& dictionary, std::span<const WordPair> pairs,
                    const WeightSet& weights, unsigned jobs) {
  // Keeps one small value per pair and drops the result text. Neighbouring elements can be written
  // from different threads, which a vector<bool> would not allow.
  std::vector<Outcome> outcomes(pairs.size());
  ForEachChunk(pairs.size(), jobs, {}, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      outcomes[i] = JudgePair(dictionary, pairs[i], weights).outcome;
    }
  });
  Tally tally;
  for (Outcome outcome : outcomes) tally.Add(outcome);
  return tally;
}

Tally TallyOf(std::span<const PairResult> results) {
  Tally tally;
  for (const PairResult& result : results) tally.Add(result.outcome);
  return tally;
}

}  // namespace quenvar
