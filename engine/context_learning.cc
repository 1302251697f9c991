#include "engine/context_learning.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/context_model.h"
#include "engine/sentence_words.h"

namespace quenvar {
namespace {

/// ln `probability` in the model's units of 1/1024, kept in 16 bits.
int16_t LogUnits(double probability) {
  const double units = std::round(std::log(probability) * 1024.0);
  return static_cast<int16_t>(std::clamp(units, -32767.0, 0.0));
}

/// A word pair's count and the two word numbers in it.
struct PairCount {
  uint32_t previous = 0;
  uint32_t word = 0;
  uint64_t count = 0;
};

}  // namespace

void ContextLearner::CountLetters(std::string_view word) {
  size_t first = 0, second = 0;
  for (const char c : word) {
    const size_t letter = LetterModelNumber(c);
    if (letter == 0) continue;
    ++letter_counts_[LetterTriple(first, second, letter)];
    first = second;
    second = letter;
  }
  ++letter_counts_[LetterTriple(first, second, 0)];
}

uint32_t ContextLearner::WordNumber(std::string_view word) {
  const uint64_t hash = ContextWordHash(word);
  const auto [place, added] =
      number_of_hash_.try_emplace(hash, static_cast<uint32_t>(hash_of_number_.size() + 2));
  if (added) {
    hash_of_number_.push_back(hash);
    times_seen_.push_back(0);
    CountLetters(word);
  }
  return place->second;
}

void ContextLearner::AddLine(std::string_view line) {
  ForEachSentence(line, [&](const std::vector<std::string_view>& words) { AddSentence(words); });
}

void ContextLearner::AddSentence(std::span<const std::string_view> words) {
  if (words.empty()) return;
  ++sentences_;
  uint32_t previous = kSentenceStart;
  for (const std::string_view word : words) {
    const uint32_t number = WordNumber(word);
    ++times_seen_[number - 2];
    ++pair_counts_[uint64_t{previous} << 32 | number];
    previous = number;
  }
  ++pair_counts_[uint64_t{previous} << 32 | kSentenceEnd];
  words_ += words.size();
}

ContextTables ContextLearner::Tables() const {
  const size_t words = hash_of_number_.size() + 2;
  std::vector<PairCount> pairs;
  pairs.reserve(pair_counts_.size());
  for (const auto& [key, count] : pair_counts_) {
    pairs.push_back({static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key), count});
  }
  if (pairs.size() >= kEmptySlot) throw ContextModelError("too many word pairs for one model");
  std::ranges::sort(pairs, [](const PairCount& a, const PairCount& b) {
    return a.previous != b.previous ? a.previous < b.previous : a.word < b.word;
  });

  // What Kneser-Ney counts: how often each word starts a pair, in how many
  // pairs it is the first word and in how many the second, and how many
  // pairs were seen once and twice.
  std::vector<uint64_t> as_previous(words, 0), followers(words, 0), preceders(words, 0);
  uint64_t once = 0, twice = 0;
  for (const PairCount& pair : pairs) {
    as_previous[pair.previous] += pair.count;
    ++followers[pair.previous];
    ++preceders[pair.word];
    once += pair.count == 1;
    twice += pair.count == 2;
  }
  const double discount = once + twice == 0 ? 0.5 : std::clamp(double(once) / double(once + 2 * twice), 0.1, 0.9);
  // The lowest order: how many words a word follows, with half a pair added
  // for every word and for the one never seen, so that none has none.
  const double kinds = double(words - 1) + 1.0;  // the learned words and the end, and an unseen word
  const double pair_kinds = double(pairs.size()) + 0.5 * kinds;
  const auto alone = [&](uint32_t word) { return (double(preceders[word]) + 0.5) / pair_kinds; };

  ContextTables tables;
  tables.unseen_log = LogUnits(0.5 / pair_kinds);
  tables.unigram_log.resize(words);
  tables.backoff_log.resize(words);
  tables.times_seen.resize(words);
  for (uint32_t word = 0; word < words; ++word) {
    tables.unigram_log[word] = LogUnits(alone(word));
    tables.backoff_log[word] =
        as_previous[word] == 0 ? 0 : LogUnits(discount * double(followers[word]) / double(as_previous[word]));
    if (word >= 2) {
      tables.times_seen[word] = static_cast<uint16_t>(std::min<uint64_t>(times_seen_[word - 2], 65535));
    }
  }
  tables.first_pair.assign(words + 1, 0);
  tables.pair_word.reserve(pairs.size());
  tables.pair_log.reserve(pairs.size());
  for (const PairCount& pair : pairs) {
    ++tables.first_pair[pair.previous + 1];
    const double mass = double(pair.count) - discount + discount * double(followers[pair.previous]) * alone(pair.word);
    tables.pair_word.push_back(pair.word);
    tables.pair_log.push_back(LogUnits(mass / double(as_previous[pair.previous])));
  }
  for (size_t word = 0; word < words; ++word) tables.first_pair[word + 1] += tables.first_pair[word];

  // Letters: each triple's count with a tenth added, so that no letter is
  // impossible after any two.
  // Every learned word added its triples once, so the mean of its letters'
  // log over the words is the sum over triples of count times log.
  tables.letter_log.resize(letter_counts_.size());
  double spelling_sum = 0;
  for (size_t context = 0; context < kLetterKinds * kLetterKinds; ++context) {
    uint64_t seen = 0;
    for (size_t letter = 0; letter < kLetterKinds; ++letter) seen += letter_counts_[context * kLetterKinds + letter];
    for (size_t letter = 0; letter < kLetterKinds; ++letter) {
      const size_t triple = context * kLetterKinds + letter;
      tables.letter_log[triple] =
          LogUnits((double(letter_counts_[triple]) + 0.1) / (double(seen) + 0.1 * kLetterKinds));
      spelling_sum += double(letter_counts_[triple]) * tables.letter_log[triple];
    }
  }
  if (!hash_of_number_.empty()) {
    tables.typical_spelling_log =
        static_cast<int32_t>(std::max(std::round(spelling_sum / double(hash_of_number_.size())), -16777216.0));
  }

  // Twice as many slots as words, at the least, so that searches stay short
  // and always meet an empty slot.
  const size_t slots = std::bit_ceil(std::max<size_t>(2 * hash_of_number_.size(), 2));
  tables.slot_hash.assign(slots, 0);
  tables.slot_word.assign(slots, kEmptySlot);
  for (uint32_t number = 2; number < words; ++number) {
    const uint64_t hash = hash_of_number_[number - 2];
    size_t slot = hash & (slots - 1);
    while (tables.slot_word[slot] != kEmptySlot) slot = (slot + 1) & (slots - 1);
    tables.slot_hash[slot] = hash;
    tables.slot_word[slot] = number;
  }
  return tables;
}

}  // namespace quenvar
