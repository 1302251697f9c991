#include "tuning/context_fit.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <random>

#include "engine/split_words.h"
#include "tuning/parallel_chunks.h"

namespace quenvar {
namespace {

/// The steps of the search, as shares of a weight's size: each pass tries
/// every weight up and down by the step until none helps, then halves it.
constexpr std::array<double, 5> kSteps = {0.5, 0.25, 0.12, 0.06, 0.03};
/// The least step of a weight, so that one at 0 can move.
constexpr int64_t kLeastStep = 16;
/// Descents from shaken copies after the first, and the seed that shakes.
constexpr int kRestarts = 3;
/// How far a move that changes nothing is followed.
constexpr int kFlatMoves = 6;
constexpr uint32_t kShakeSeed = 1;

std::string LettersLowered(std::string_view word) {
  std::string letters;
  for (const char c : word) {
    if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') letters += c;
  }
  return letters;
}

ContextTally CountCase(const ContextCase& sentence, const ContextModel& model, const ContextWeights& weights) {
  ContextTally tally;
  tally.words = sentence.readings.size() + sentence.lost;
  tally.wrong = sentence.lost;
  tally.errored = sentence.lost;
  const std::vector<size_t> chosen = ChooseReadings(sentence.readings, model, weights);
  for (size_t w = 0; w < chosen.size(); ++w) {
    const bool right = sentence.right[w][chosen[w]];
    tally.wrong += !right;
    if (sentence.errored[w]) {
      ++tally.errored;
      tally.fixed += right;
    } else {
      tally.broken += !right;
    }
  }
  return tally;
}

/// `value` moved by `share` of its size, at least kLeastStep, up or down;
/// nothing when the move leaves the 32-bit range.
std::optional<int32_t> Moved(int32_t value, double share, bool up) {
  const int64_t step = std::max<int64_t>(kLeastStep, static_cast<int64_t>(std::abs(double(value)) * share));
  const int64_t moved = int64_t{value} + (up ? step : -step);
  if (moved < INT32_MIN || moved > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(moved);
}

}  // namespace

ContextTally& ContextTally::operator+=(const ContextTally& other) {
  words += other.words;
  wrong += other.wrong;
  errored += other.errored;
  fixed += other.fixed;
  broken += other.broken;
  return *this;
}

bool SameWordMeant(std::string_view a, std::string_view b) { return LettersLowered(a) == LettersLowered(b); }

std::vector<SentencePair> PairsAsSentences(std::span<const WordPair> pairs) {
  std::vector<SentencePair> sentences;
  for (const WordPair& pair : pairs) {
    SentencePair sentence;
    ForEachWord(pair.misspelling, [&](std::string_view word) { sentence.typed.emplace_back(word); });
    ForEachWord(pair.correct, [&](std::string_view word) { sentence.right.emplace_back(word); });
    if (!sentence.typed.empty() && sentence.typed.size() == sentence.right.size()) {
      sentences.push_back(std::move(sentence));
    }
  }
  return sentences;
}

std::vector<ContextCase> ContextCases(const ContextCorrector& corrector,
                                      std::span<const SentencePair> sentences, unsigned jobs) {
  std::vector<ContextCase> cases(sentences.size());
  ForEachChunk(sentences.size(), 16, jobs, {}, [&](size_t begin, size_t end) {
    for (size_t s = begin; s < end; ++s) {
      const SentencePair& pair = sentences[s];
      std::vector<std::string_view> typed;
      std::vector<size_t> meant;  // beside typed: its place in pair.right
      for (size_t i = 0; i < pair.typed.size() && i < pair.right.size(); ++i) {
        if (pair.typed[i].empty()) continue;
        typed.push_back(pair.typed[i]);
        meant.push_back(i);
      }
      ContextCase& sentence = cases[s];
      sentence.lost = static_cast<uint32_t>(pair.right.size() - typed.size());
      sentence.readings = corrector.Readings(typed);
      for (size_t w = 0; w < typed.size(); ++w) {
        const std::string& right = pair.right[meant[w]];
        std::vector<bool> is_right;
        for (const CandidateReading& reading : sentence.readings[w]) {
          is_right.push_back(SameWordMeant(corrector.TextOf(reading, typed[w]), right));
        }
        sentence.right.push_back(std::move(is_right));
        sentence.errored.push_back(!SameWordMeant(typed[w], right));
      }
    }
  });
  return cases;
}

ContextTally CountContext(std::span<const ContextCase> cases, std::span<const uint32_t> which,
                          const ContextModel& model, const ContextWeights& weights, unsigned jobs) {
  ContextTally total;
  std::mutex adding;
  ForEachChunk(which.size(), 64, jobs, {}, [&](size_t begin, size_t end) {
    ContextTally part;
    for (size_t i = begin; i < end; ++i) part += CountCase(cases[which[i]], model, weights);
    const std::lock_guard lock(adding);
    total += part;
  });
  return total;
}

bool ContextBetter(const ContextTally& a, const ContextTally& b) {
  if (a.wrong != b.wrong) return a.wrong < b.wrong;
  return a.broken < b.broken;
}

namespace {

/// One descent from `start`: passes over the weights with each step in turn.
ContextWeights Descend(std::span<const ContextCase> cases, std::span<const uint32_t> which, const ContextModel& model,
                       const ContextWeights& start, unsigned jobs, int& pass, const ContextFitCallback& on_pass,
                       ContextTally& best_tally) {
  ContextWeights best = start;
  best_tally = CountContext(cases, which, model, best, jobs);
  for (const double share : kSteps) {
    for (bool moved = true; moved;) {
      moved = false;
      for (const ContextField& field : kContextFields) {
        if (field.member == &ContextWeights::Neighbours) continue;
        for (const bool up : {true, false}) {
          // A move that changes nothing is followed further the same way,
          // with growing steps, past the flat stretch that a weight far too
          // large or small makes.
          ContextWeights trial = best;
          bool improved = false;
          for (int flat = 0; flat < kFlatMoves && !improved; ++flat) {
            const std::optional<int32_t> value = Moved(trial.*field.member, share * (1 << flat), up);
            if (!value) break;
            trial.*field.member = *value;
            const ContextTally tally = CountContext(cases, which, model, trial, jobs);
            if (ContextBetter(best_tally, tally)) break;
            if (ContextBetter(tally, best_tally)) {
              best = trial;
              best_tally = tally;
              improved = true;
            }
          }
          if (improved) {
            moved = true;
            break;
          }
        }
      }
      if (on_pass) on_pass(++pass, best, best_tally);
    }
  }
  return best;
}

}  // namespace

ContextWeights FitContext(std::span<const ContextCase> cases, std::span<const uint32_t> which,
                          const ContextModel& model, const ContextWeights& start, unsigned jobs,
                          const ContextFitCallback& on_pass) {
  int pass = 0;
  ContextTally best_tally;
  ContextWeights best = Descend(cases, which, model, start, jobs, pass, on_pass, best_tally);
  // A descent moves one weight at a time and stops where no single move
  // helps; descents from shaken copies of the best find what a move of
  // several at once would.
  std::mt19937 random(kShakeSeed);
  for (int restart = 0; restart < kRestarts; ++restart) {
    ContextWeights shaken = best;
    for (const ContextField& field : kContextFields) {
      if (field.member == &ContextWeights::Neighbours) continue;
      const double factor = std::uniform_real_distribution<double>(0.7, 1.3)(random);
      shaken.*field.member = static_cast<int32_t>(std::clamp(double(shaken.*field.member) * factor, -2e9, 2e9));
    }
    ContextTally tally;
    const ContextWeights found = Descend(cases, which, model, shaken, jobs, pass, on_pass, tally);
    if (ContextBetter(tally, best_tally)) {
      best = found;
      best_tally = tally;
    }
  }
  return best;
}

}  // namespace quenvar
