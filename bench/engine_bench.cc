// Recognition speed on the shipped word list; each benchmark prints words/s.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/suggestion_ranking.h"
#include "engine/word_frequencies.h"
#include "settings/settings_file.h"
#include "testing/misspellings.h"
#include "testing/shipped_list.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::MakeMisspellings;
using test_support::PickEntries;
using test_support::ReadMisspellingColumn;
using test_support::WeakPruningWeights;

// A function-local static is built on the first call and kept until the program ends, so every
// benchmark that asks for the list shares this one const instance.
const QuenvarClass& ShippedList() {
  static const QuenvarClass dictionary = test_support::LoadShippedList();
  return dictionary;
}

/// The tuned settings shipped beside the word list.
WeightSet TunedWeights() {
  return SettingsFile(test_support::TunedSettingsPath()).ReadWeights(WeightSet{});
}

/// Five fixed sets drawn at random: score weights from -500 to 500, any
/// MinLengthRatio from 0 to 100, MinimumScore from -100 to 100.
WeightSet RandomWeights(uint32_t seed) {
  // The raw generator output is reduced with % because the standard fixes the sequence of mt19937
  // but not the results of its distributions. A seed therefore gives the same weights with any
  // standard library.
  std::mt19937 random(seed);
  WeightSet weights;
  for (const WeightField& field : kWeightFields) {
    // The remainder is 0 to 1000 and is made signed before 500 is taken away; in unsigned
    // arithmetic a draw of 200 would wrap round instead of giving -300.
    weights.*field.member = static_cast<int32_t>(random() % 1001) - 500;
  }
  // Set after the loop, so that these narrower ranges stand whatever the loop has stored.
  // Reordering the draws would change the weights that every seed stands for.
  weights.MinLengthRatio = static_cast<int32_t>(random() % 101);
  weights.MinimumScore = static_cast<int32_t>(random() % 201) - 100;
  return weights;
}

// Callers build the words and weights as arguments, before the timed loop starts, so making
// misspellings or reading settings does not count as recognition time.
void RecognizeAll(benchmark::State& state, const std::vector<std::string>& words,
                  const WeightSet& weights) {
  const QuenvarClass& dictionary = ShippedList();
  for (auto _ : state) {
    for (const std::string& word : words) {
      // Without DoNotOptimize the compiler could drop a call whose result nobody reads.
      benchmark::DoNotOptimize(dictionary.RecognizeWord(word, weights));
    }
  }
  // The counter is given the words of one pass; the library multiplies by the iterations and
  // divides by the time. With 20,000 words, 10 passes in 2 seconds show as 100,000 words/s.
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(words.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadShippedList(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh object for each pass, so both filling it and destroying it are timed.
    QuenvarClass dictionary;
    dictionary.LoadWords(test_support::ShippedWordListPath());
    benchmark::DoNotOptimize(dictionary.WordCount());
  }
}
BENCHMARK(BM_LoadShippedList)->Unit(benchmark::kMillisecond);

void BM_LoadShippedListFromIndexFile(benchmark::State& state) {
  const test_support::TempDir folder;
  const std::string index_file = (folder.path() / "list.index").string();
  // This load names the same index file but runs before the timed loop, so whatever a first use of
  // that file costs is left out. The folder must outlive the loop, which reads from it.
  QuenvarClass().LoadWords(test_support::ShippedWordListPath(), index_file);
  for (auto _ : state) {
    QuenvarClass dictionary;
    dictionary.LoadWords(test_support::ShippedWordListPath(), index_file);
    benchmark::DoNotOptimize(dictionary.WordCount());
  }
}
BENCHMARK(BM_LoadShippedListFromIndexFile)->Unit(benchmark::kMillisecond);

void BM_ExactWords(benchmark::State& state) {
  RecognizeAll(state, PickEntries(ShippedList(), 20000, 1), WeightSet{});
}
BENCHMARK(BM_ExactWords)->Unit(benchmark::kMillisecond);

void BM_MisspelledWords(benchmark::State& state) {
  // The same count and seed as in the tuned run and in SuggestAll, so all of them work on the same
  // words and their rates can be compared.
  RecognizeAll(state, MakeMisspellings(ShippedList(), 20000, 2), WeightSet{});
}
BENCHMARK(BM_MisspelledWords)->Unit(benchmark::kMillisecond);

void BM_MisspelledWordsWeakPruning(benchmark::State& state) {
  // A tenth of the words used above; words/s stays comparable because the counter uses the real
  // number of words.
  RecognizeAll(state, MakeMisspellings(ShippedList(), 2000, 3), WeakPruningWeights());
}
BENCHMARK(BM_MisspelledWordsWeakPruning)->Unit(benchmark::kMillisecond);

void BM_MisspelledWordsTuned(benchmark::State& state) {
  RecognizeAll(state, MakeMisspellings(ShippedList(), 20000, 2), TunedWeights());
}
BENCHMARK(BM_MisspelledWordsTuned)->Unit(benchmark::kMillisecond);

void BM_MisspelledWordsRandomWeights(benchmark::State& state) {
  // The word seed is fixed at 6 while the benchmark argument seeds the weights, so the five runs
  // differ in their weights alone.
  RecognizeAll(state, MakeMisspellings(ShippedList(), 2000, 6),
               RandomWeights(static_cast<uint32_t>(state.range(0))));
}
BENCHMARK(BM_MisspelledWordsRandomWeights)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

/// `suggest(word)` for each of 20,000 misspellings, counted in words/s.
template <class Suggest>
void SuggestAll(benchmark::State& state, Suggest suggest) {
  const std::vector<std::string> words = MakeMisspellings(ShippedList(), 20000, 2);
  for (auto _ : state) {
    for (const std::string& word : words) benchmark::DoNotOptimize(suggest(word));
  }
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(words.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SuggestFiveTuned(benchmark::State& state) {
  const WeightSet weights = TunedWeights();
  // Capturing by reference is enough, as SuggestAll is done with the lambda before the weights go
  // out of scope.
  SuggestAll(state, [&](const std::string& word) { return ShippedList().Suggest(word, 5, weights); });
}
BENCHMARK(BM_SuggestFiveTuned)->Unit(benchmark::kMillisecond);

void BM_SuggestTwentyTuned(benchmark::State& state) {
  const WeightSet weights = TunedWeights();
  SuggestAll(state, [&](const std::string& word) { return ShippedList().Suggest(word, 20, weights); });
}
BENCHMARK(BM_SuggestTwentyTuned)->Unit(benchmark::kMillisecond);

/// Five suggestions ranked out of the twenty best, with the shipped data.
void BM_RankedFiveTuned(benchmark::State& state) {
  const WeightSet weights = TunedWeights();
  const RankingWeights ranking =
      SettingsFile(test_support::TunedSettingsPath()).ReadRanking(RankingWeights{});
  // The frequencies, the never-suggest list and the ranker are all built on the same dictionary
  // instance, once, ahead of the timed loop.
  const WordFrequencies frequencies =
      WordFrequencies::Read(ShippedList(), test_support::ShippedFrequencyPath());
  const NeverSuggestList never =
      NeverSuggestList::Read(ShippedList(), test_support::ShippedNeverSuggestPath());
  const SuggestionRanker ranker(ShippedList(), frequencies, never);
  SuggestAll(state, [&](const std::string& word) { return ranker.Suggest(word, 5, weights, ranking); });
}
BENCHMARK(BM_RankedFiveTuned)->Unit(benchmark::kMillisecond);

/// Reading the shipped frequency file for the shipped list.
void BM_LoadFrequencies(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WordFrequencies::Read(ShippedList(), test_support::ShippedFrequencyPath()).Of(0));
  }
}
BENCHMARK(BM_LoadFrequencies)->Unit(benchmark::kMillisecond);

void BM_WikipediaMisspellings(benchmark::State& state) {
  const std::vector<std::string> words = ReadMisspellingColumn(QUENVAR_MISSPELLINGS_TSV);
  if (words.empty()) {
    state.SkipWithError("no misspellings file at " QUENVAR_MISSPELLINGS_TSV);
    // After SkipWithError the function has to return without entering the timed loop; the other
    // benchmarks still run.
    return;
  }
  RecognizeAll(state, words, WeightSet{});
}
BENCHMARK(BM_WikipediaMisspellings)->Unit(benchmark::kMillisecond);

/// Half exact words, half misspellings, as running text would have them.
std::vector<std::string> MixedWords(size_t count) {
  std::vector<std::string> words = PickEntries(ShippedList(), count / 2, 4);
  // The second half takes the remainder, so an odd count is still met: 5 gives 2 exact words and 3
  // misspellings. The exact words all come first.
  std::vector<std::string> wrong = MakeMisspellings(ShippedList(), count - count / 2, 5);
  words.insert(words.end(), wrong.begin(), wrong.end());
  return words;
}

void BM_OneLongLine(benchmark::State& state) {
  const std::vector<std::string> words = MixedWords(20000);
  std::string line;
  for (const std::string& word : words) line += word + ", ";
  const QuenvarClass& dictionary = ShippedList();
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.RecognizeLine(line, WeightSet{}));
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(words.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OneLongLine)->Unit(benchmark::kMillisecond);

void BM_ManyShortLines(benchmark::State& state) {
  const std::vector<std::string> words = MixedWords(20000);
  std::vector<std::string> lines;
  // Comparing i + 1 with the size leaves out an unpaired last word and is right for an empty list
  // too, where size() - 1 would wrap.
  for (size_t i = 0; i + 1 < words.size(); i += 2) lines.push_back(words[i] + " " + words[i + 1] + ".");
  const QuenvarClass& dictionary = ShippedList();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      benchmark::DoNotOptimize(dictionary.RecognizeLine(line, WeightSet{}));
    }
  }
  // Two words a line, counted from the lines really built: 20,000 words make 10,000 lines and
  // count as 20,000.
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(2 * lines.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ManyShortLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

// Expands to main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
