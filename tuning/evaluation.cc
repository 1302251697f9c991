/*
 * Measures how well a dictionary with given weights corrects known misspellings. Each pair is
 * judged in two ways: JudgePair compares the corrected line with the right text, and
 * SuggestionDepth finds how far down the suggestion lists one must look to spell it. The functions
 * over many pairs share the work out in chunks, and each pair writes only its own slot of a vector
 * sized beforehand, so no lock is needed and results stay in the order of the pairs. Tally then
 * adds outcomes and depths up.
 */
#include "tuning/evaluation.h"

#include <algorithm>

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
  // Splitting and rejoining with single blanks evens out the spacing, so that spacing alone does
  // not make a result look changed.
  std::vector<std::string> words;
  SplitWords(misspelling, words);
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

/// Whether `correct` reads as one choice from each of `choices`, joined with
/// single blanks, ignoring case. Walks the places in `correct` that the
/// words so far can reach, so no combination is tried twice.
bool CanSpell(std::string_view correct, const std::vector<std::vector<std::string_view>>& choices) {
  // Holds the offsets in `correct` where the next word may start. For "a lot" with the choices
  // {"alot", "a"} and {"lot"}, "alot" does not match at 0 but "a" does and is followed by a blank,
  // so offset 2 is reached; "lot" from there ends at 5, the full length, and the answer is true.
  std::vector<size_t> reached = {0};
  for (size_t word = 0; word < choices.size() && !reached.empty(); ++word) {
    const bool last = word + 1 == choices.size();
    std::vector<size_t> next;
    for (const size_t from : reached) {
      for (const std::string_view choice : choices[word]) {
        // `from` is at most correct.size(), because it is one past a blank inside the text, so the
        // subtraction cannot wrap. The test also keeps substr from returning a shortened piece.
        if (choice.size() > correct.size() - from) continue;
        if (!SameText(correct.substr(from, choice.size()), choice)) continue;
        const size_t to = from + choice.size();
        if (last && to == correct.size()) return true;
        if (!last && to < correct.size() && correct[to] == ' ') next.push_back(to + 1);
      }
    }
    // Different choices can lead to the same offset, for instance two that differ only in case.
    // Dropping repeats keeps the list no longer than the text, however many choices there are.
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    reached = std::move(next);
  }
  return false;
}

}  // namespace

double PercentOf(size_t part, size_t whole) {
  // An empty whole gives 0 instead of a division by zero.
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

double Tally::CorrectShare() const {
  return Pairs() == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(Pairs());
}

Tally& Tally::operator+=(const Tally& other) {
  correct += other.correct;
  unchanged += other.unchanged;
  wrong += other.wrong;
  top1 += other.top1;
  top3 += other.top3;
  top5 += other.top5;
  return *this;
}

// The top counts are cumulative and do not depend on the outcome: depth 2 adds to top3 and top5
// but not to top1. Depth 0 stands for not found and adds to none of them.
void Tally::Add(Outcome outcome, size_t depth) {
  if (depth >= 1) {
    top1 += depth <= 1;
    top3 += depth <= 3;
    top5 += depth <= 5;
  }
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
    // The lookup has to come before the move, which takes the pair's strings away. Both lists keep
    // the order of the input.
    auto& into = dictionary.IndexOf(pair.correct) ? split.usable : split.not_in_word_list;
    into.push_back(std::move(pair));
  }
  return split;
}

// The right text is tested before the untouched one, so a pair whose misspelling already reads as
// the right text counts as correct, not as unchanged. What matches neither stays wrong.
PairResult JudgePair(const QuenvarClass& dictionary, const WordPair& pair,
                     const WeightSet& weights) {
  PairResult judged{Outcome::kWrong, dictionary.RecognizeLine(pair.misspelling, weights)};
  if (SameText(judged.result, pair.correct)) {
    judged.outcome = Outcome::kCorrect;
  } else if (SameText(judged.result, Untouched(pair.misspelling))) {
    judged.outcome = Outcome::kUnchanged;
  }
  return judged;
}

size_t SuggestionDepth(const QuenvarClass& dictionary, const WordPair& pair,
                       const WeightSet& weights, size_t deepest) {
  // The lambda makes this call the Suggester overload, so both kinds of source are measured by the
  // same rule.
  return SuggestionDepth(
      [&](std::string_view word, size_t count) { return dictionary.Suggest(word, count, weights); },
      pair, deepest);
}

// Fetches each word's suggestions once, `deepest` of them, and then tries longer and longer
// prefixes of the lists. The result is the rank needed by the word that needs the deepest look: if
// "wich one" needs the second suggestion for "wich" and none for "one", it is 2. Returns 0 when
// there are no words or no depth up to `deepest` is enough.
size_t SuggestionDepth(const Suggester& suggest, const WordPair& pair, size_t deepest) {
  std::vector<std::string> words;
  std::vector<std::vector<Suggestion>> suggestions;
  ForEachWord(pair.misspelling, [&](std::string_view word) {
    words.emplace_back(word);
    suggestions.push_back(suggest(word, deepest));
  });
  if (words.empty()) return 0;
  for (size_t depth = 1; depth <= deepest; ++depth) {
    std::vector<std::vector<std::string_view>> choices(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      // The typed word is itself a choice, so a word already right in a longer phrase needs no
      // suggestion. A pair typed right throughout gets depth 1.
      choices[i].push_back(words[i]);
      for (size_t s = 0; s < depth && s < suggestions[i].size(); ++s) {
        choices[i].push_back(suggestions[i][s].text);
      }
    }
    if (CanSpell(pair.correct, choices)) return depth;
  }
  return 0;
}

std::vector<PairResult> JudgePairs(const QuenvarClass& dictionary,
                                   std::span<const WordPair> pairs, const WeightSet& weights,
                                   unsigned jobs, const ProgressCallback& progress) {
  std::vector<PairResult> results(pairs.size());
  ForEachChunk(pairs.size(), kChunk, jobs, progress, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) results[i] = JudgePair(dictionary, pairs[i], weights);
  });
  return results;
}

std::vector<uint8_t> SuggestionDepths(const QuenvarClass& dictionary,
                                      std::span<const WordPair> pairs, const WeightSet& weights,
                                      unsigned jobs, const ProgressCallback& progress) {
  std::vector<uint8_t> depths(pairs.size());
  ForEachChunk(pairs.size(), kChunk, jobs, progress, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      // The depth is narrowed to a byte, so the default `deepest` must not exceed 255.
      depths[i] = static_cast<uint8_t>(SuggestionDepth(dictionary, pairs[i], weights));
    }
  });
  return depths;
}

// With several jobs `suggest` is called from more than one thread at once, so it must allow that.
std::vector<uint8_t> SuggestionDepths(const Suggester& suggest, std::span<const WordPair> pairs,
                                      unsigned jobs, const ProgressCallback& progress) {
  std::vector<uint8_t> depths(pairs.size());
  ForEachChunk(pairs.size(), kChunk, jobs, progress, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) depths[i] = static_cast<uint8_t>(SuggestionDepth(suggest, pairs[i]));
  });
  return depths;
}

Tally CountOutcomes(const QuenvarClass& dictionary, std::span<const WordPair> pairs,
                    const WeightSet& weights, unsigned jobs) {
  std::vector<Outcome> outcomes(pairs.size());
  std::vector<uint8_t> depths(pairs.size());
  ForEachChunk(pairs.size(), kChunk, jobs, {}, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      outcomes[i] = JudgePair(dictionary, pairs[i], weights).outcome;
      depths[i] = static_cast<uint8_t>(SuggestionDepth(dictionary, pairs[i], weights));
    }
  });
  Tally tally;
  // Adding up waits until all chunks are done and runs on the calling thread, so the tally needs
  // no lock.
  for (size_t i = 0; i < pairs.size(); ++i) tally.Add(outcomes[i], depths[i]);
  return tally;
}

// `depths` runs beside `results` and must be at least as long, since it is indexed without a
// check.
Tally TallyOf(std::span<const PairResult> results, std::span<const uint8_t> depths) {
  Tally tally;
  for (size_t i = 0; i < results.size(); ++i) tally.Add(results[i].outcome, depths[i]);
  return tally;
}

}  // namespace quenvar
