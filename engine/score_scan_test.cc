#include "engine/score_scan.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/candidate_index.h"
#include "engine/candidate_search.h"
#include "engine/score.h"
#include "engine/testing/describe.h"
#include "engine/text.h"

namespace quenvar {
namespace {

/// A word list with its profiles and index, as the search reads them.
struct Fixture {
  std::vector<std::string> texts;
  std::vector<std::string_view> words;
  std::vector<ApproximizerClass> profiles;
  CandidateIndex index;

  explicit Fixture(std::vector<std::string> entries) : texts(std::move(entries)) {
    for (const std::string& text : texts) {
      words.push_back(text);
      profiles.push_back(MakeApproximizer(text));
    }
    index.Build(words, profiles);
  }
};

using Hit = std::pair<uint32_t, int32_t>;

/// Every entry of `scan` that `kernel` reports against `threshold`.
std::vector<Hit> AllHits(ScanKernel kernel, const ScoreScan& scan, int32_t threshold) {
  std::vector<Hit> all;
  ScanHits hits;
  for (uint32_t from = 0; from < scan.columns.count;) {
    const int found = kernel(scan, from, threshold, hits);
    for (int h = 0; h < found; ++h) all.emplace_back(hits.offset[h], hits.score[h]);
  }
  return all;
}

/// Every entry of the bucket scored by ScoreCandidate, term by term, that
/// reaches `threshold`; entries the last-letter list leaves to the
/// first-letter list are skipped.
std::vector<Hit> LiteralHits(const Fixture& fixture, const ScoreScan& scan, ListKind kind,
                             const PreparedWord& word, const WeightSet& weights,
                             int32_t threshold) {
  std::vector<Hit> hits;
  for (uint32_t i = 0; i < scan.columns.count; ++i) {
    const uint32_t index = fixture.index.WordAt(scan.columns.first_slot + i);
    const std::string_view text = fixture.words[index];
    if (kind == ListKind::kLastLetter && word.FirstLetter() != 0 &&
        UpCase(text.front()) == word.FirstLetter()) {
      continue;
    }
    const int32_t score = ScoreCandidate(word, text, fixture.profiles[index], weights).Total();
    if (score >= threshold) hits.emplace_back(i, score);
  }
  return hits;
}

/// Checks that no entry scores above its own bound, and that no entry's
/// bound passes its block's bound or its bucket's.
void ExpectBoundsHold(const Fixture& fixture, const ScoreScan& scan, ListKind kind,
                      const PreparedWord& word, const WeightSet& weights, int length) {
  const int32_t bucket_bound = BucketScans::BucketBound(scan, length);
  for (const auto& [i, score] : LiteralHits(fixture, scan, kind, word, weights, INT32_MIN)) {
    const int32_t entry_bound = EntryBoundOf(scan, i);
    EXPECT_LE(score, entry_bound) << "entry " << i << " length " << length;
    EXPECT_LE(entry_bound, BlockBoundOf(scan, i / kScanBlock)) << "entry " << i << " length " << length;
    EXPECT_LE(entry_bound, bucket_bound) << "entry " << i << " length " << length;
  }
}

/// Checks every kernel on every bucket of the word's two lists against
/// term-by-term scoring, at each threshold.
void ExpectKernelsScoreLiterally(const Fixture& fixture, const std::string& word_text,
                                 const WeightSet& weights,
                                 const std::vector<int32_t>& thresholds) {
  const PreparedWord word = PreparedWord::From(word_text);
  BucketScans scans(fixture.index, word, weights);
  for (ListKind kind : {ListKind::kFirstLetter, ListKind::kLastLetter}) {
    for (int length = 1; length < CandidateIndex::kLongLength; ++length) {
      const ScoreScan scan = scans.For(kind, length);
      if (scan.columns.count == 0) continue;
      if (scan.bounded) ExpectBoundsHold(fixture, scan, kind, word, weights, length);
      for (int32_t threshold : thresholds) {
        const std::vector<Hit> expected = LiteralHits(fixture, scan, kind, word, weights, threshold);
        for (const NamedScanKernel& kernel : AvailableScanKernels()) {
          ASSERT_EQ(AllHits(kernel.kernel, scan, threshold), expected)
              << kernel.name << " word " << word_text << " length " << length << " kind "
              << static_cast<int>(kind) << " threshold " << threshold << " bounded "
              << scan.bounded << " weights " << Describe(weights);
        }
      }
    }
  }
}

std::string RandomEntry(std::mt19937& random) {
  // Few letters, so that entries share letters, places and ends; now and
  // then a byte that is no letter, and lengths across the vector widths.
  static const std::string kBytes = "AABBCEEIRSTaest'-\xe9";
  const size_t length = 1 + random() % (random() % 4 == 0 ? 70 : 9);
  std::string entry;
  for (size_t i = 0; i < length; ++i) entry += kBytes[random() % kBytes.size()];
  return entry;
}

WeightSet RandomWeights(std::mt19937& random) {
  WeightSet weights;
  for (const WeightField& field : kWeightFields) {
    switch (random() % 4) {
      case 0: weights.*field.member = static_cast<int32_t>(random() % 61) - 30; break;
      case 1: weights.*field.member = static_cast<int32_t>(random() % 2001) - 1000; break;
      case 2: weights.*field.member = static_cast<int32_t>(random());  // wraps
              break;
      default: break;  // the default
    }
  }
  return weights;
}

// The heart of exactness: whatever the weights (wrap-around included), every
// kernel reports exactly the entries ScoreCandidate scores at or above the
// threshold, with ScoreCandidate's score, in full and ragged vectors, with
// blocks passed over by their bounds or not.
TEST(ScoreScanTest, EveryKernelScoresEveryEntryAsScoreCandidateDoes) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<std::string> entries;
    const int count = 1 + static_cast<int>(random() % 300);
    for (int i = 0; i < count; ++i) entries.push_back(RandomEntry(random));
    const Fixture fixture(entries);
    for (int w = 0; w < 6; ++w) {
      std::string word = RandomEntry(random);
      if (w == 0) word = std::string(300, 'E');  // sums past a byte
      const WeightSet weights = RandomWeights(random);
      ExpectKernelsScoreLiterally(fixture, word, weights,
                                  {INT32_MIN, -1000, 0, static_cast<int32_t>(random() % 200),
                                   weights.MinimumScore});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// The bounds at their edges. Where a weight is negative, an entry gains by
// holding a letter as often as it can: the bound must allow for the largest
// count an entry can have. Further occurrences climb as long as the word
// has them, and places match the word's repeated letters and its bytes that
// are no letter as well as its letters.
TEST(ScoreScanTest, BoundsHoldAtTheirEdges) {
  struct Case {
    const char* word;
    const char* entry;
    int32_t WeightSet::*weight;
    int32_t value;
  };
  const Case cases[] = {
      {"AB", "AAAAAAAAAAAAB", &WeightSet::NotRightLetter, -10},  // a word letter, many times
      {"AB", "ACCCCCCCCCCCB", &WeightSet::WrongLetter, -10},     // a foreign letter, many times
      {"AAAB", "AB", &WeightSet::NotRightLetter, -10},           // a word letter, once
      {"AAAB", "AAAB", &WeightSet::RightLetter, 100},            // every occurrence climbing
      {"AABB", "AABBBB", &WeightSet::RightLetter, 100},          // climbing, then past the word's
      {"AAB", "AAB", &WeightSet::RightLetPos, 100},              // a repeated letter's places
      {"A-'B", "A-'B", &WeightSet::RightLetPos, 100},            // places that are no letter
  };
  for (const Case& c : cases) {
    WeightSet weights;
    weights.RightLetter = 0;
    weights.*c.weight = c.value;
    const Fixture fixture({c.entry});
    const PreparedWord word = PreparedWord::From(c.word);
    const int length = static_cast<int>(std::string_view(c.entry).size());
    const ScoreScan scan = BucketScans(fixture.index, word, weights).For(ListKind::kFirstLetter, length);
    ASSERT_TRUE(scan.bounded) << c.entry;
    ExpectBoundsHold(fixture, scan, ListKind::kFirstLetter, word, weights, length);
  }
}

// A block's bound is its best entry's score exactly when that entry takes
// every term at its better side. An entry scoring exactly the threshold
// must then still be reported: a block skipped at a bound equal to the
// threshold would lose it.
TEST(ScoreScanTest, AnEntryScoringExactlyItsBlocksBoundAtTheThresholdIsReported) {
  WeightSet weights;
  weights.RightFirstLet = 25;
  weights.RightLastLet = 0;
  weights.NotRightLastLet = 0;
  weights.RightLength = 0;
  weights.RightLetter = 0;
  weights.NotRightLetter = 0;
  weights.WrongLetter = 0;
  weights.RightLetPos = 5;
  const Fixture fixture({"AB"});
  const PreparedWord word = PreparedWord::From("ABX");
  const ScoreScan scan = BucketScans(fixture.index, word, weights).For(ListKind::kFirstLetter, 2);
  ASSERT_TRUE(scan.bounded);
  ASSERT_EQ(BlockBoundOf(scan, 0), 35);
  ASSERT_EQ(BucketScans::BucketBound(scan, 2), 35);
  for (const NamedScanKernel& kernel : AvailableScanKernels()) {
    EXPECT_EQ(AllHits(kernel.kernel, scan, 35), (std::vector<Hit>{{0, 35}})) << kernel.name;
    EXPECT_TRUE(AllHits(kernel.kernel, scan, 36).empty()) << kernel.name;
  }
}

}  // namespace
}  // namespace quenvar
