/*
 * Answers word, pair and spelling queries straight from the bytes of a model file, which stay in
 * memory as one block with a layout of offsets beside them. Both public constructors pass the
 * bytes through CheckContextFile, and the queries rely on that check for their bounds and for
 * searches that end. A caller turns spellings into numbers with Find, then gives those numbers to
 * LogProbability, SawPair or TimesSeen. The hash and letter numbering here are also what
 * ContextLearner uses, so learning and look-up must change together.
 */
#include "engine/context_model.h"

#include <algorithm>
#include <array>

#include "engine/file_bytes.h"
#include "engine/index_file.h"
#include "engine/text.h"

namespace quenvar {

// The hash stands for the word: the model keeps no spellings, so two words with equal hashes share
// one number. A change here makes words in existing model files impossible to find.
uint64_t ContextWordHash(std::string_view word) {
  // Words are short: raise them on the stack, and only a very long one on
  // the heap.
  std::array<char, 64> small;
  if (word.size() > small.size()) return HashBytes(UpperCase(word));
  for (size_t i = 0; i < word.size(); ++i) small[i] = UpCase(word[i]);
  return HashBytes(std::span<const char>(small.data(), word.size()));
}

ContextModel::ContextModel(const ContextTables& tables) {
  const std::string file = ContextFileBytes(tables);
  bytes_.assign(file.begin(), file.end());
  layout_ = CheckContextFile(bytes_);
}

// layout_ is computed from the member, not the moved-from parameter, so bytes_ must stay declared
// before layout_.
ContextModel::ContextModel(BigVector<char> bytes) : bytes_(std::move(bytes)), layout_(CheckContextFile(bytes_)) {}

ContextModel ContextModel::Read(const std::string& file_name) {
  try {
    return ContextModel(ReadFileBytes(file_name, kContextModelFile));
  } catch (const FileOpenError& error) {
    throw ContextModelError(error.what());
  } catch (const ContextModelError& error) {
    throw ContextModelError(file_name + ": " + error.what());
  }
}

// A default model has no bytes, which CheckContextFile would reject as too short.
ContextTables ContextModel::Tables() const { return bytes_.empty() ? ContextTables{} : ParseContextFile(bytes_); }

ContextWord ContextModel::Find(std::string_view word) const {
  const size_t slots = layout_.slot_hash.count;
  if (slots == 0) return kUnseenWord;
  const uint64_t hash = ContextWordHash(word);
  // The file holds at least one empty slot, so the search ends.
  for (size_t slot = hash & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
    const uint32_t found = At<uint32_t>(layout_.slot_word, slot);
    if (found == kEmptySlot) return kUnseenWord;
    if (At<uint64_t>(layout_.slot_hash, slot) == hash) return found;
  }
}

int64_t ContextModel::PairIndex(ContextWord previous, ContextWord word) const {
  // kUnseenWord as `previous` fails the first test, which also keeps `previous + 1` inside
  // first_pair, an array of Words() + 1 items.
  if (previous >= Words() || word == kUnseenWord) return -1;
  // The first follower not below `word`, by halving the word's range.
  size_t low = At<uint32_t>(layout_.first_pair, previous);
  size_t high = At<uint32_t>(layout_.first_pair, previous + 1);
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (At<uint32_t>(layout_.pair_word, middle) < word) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // The end of the range is tested first: for the last word with followers it is also the end of
  // pair_word, where nothing may be read.
  if (low == At<uint32_t>(layout_.first_pair, previous + 1) || At<uint32_t>(layout_.pair_word, low) != word) return -1;
  return static_cast<int64_t>(low);
}

int32_t ContextModel::LogProbability(ContextWord previous, ContextWord word) const {
  // A stored pair log already includes the smoothed share, so no backoff is added to it.
  if (const int64_t pair = PairIndex(previous, word); pair >= 0) return At<int16_t>(layout_.pair_log, pair);
  const int32_t alone = word < Words() ? At<int16_t>(layout_.unigram_log, word) : layout_.unseen_log;
  const int32_t backoff = previous < Words() ? At<int16_t>(layout_.backoff_log, previous) : 0;
  // Adding logs multiplies probabilities: -2048 alone with a backoff of -512 gives -2560.
  return alone + backoff;
}

bool ContextModel::SawPair(ContextWord previous, ContextWord word) const {
  return PairIndex(previous, word) >= 0;
}

size_t LetterModelNumber(char c) {
  const auto raised = static_cast<unsigned char>(UpCase(c));
  return IsLetter(raised) ? size_t{raised} - 'A' + 1 : 0;
}

int32_t ContextModel::SpellingLogProbability(std::string_view word) const {
  if (layout_.letter_log.count == 0) return 0;
  int64_t total = 0;
  // Must walk the word just as CountLetters does, zeros for the edge included, or the triples
  // looked up are not those learned.
  size_t first = 0, second = 0;
  for (const char c : word) {
    const size_t letter = LetterModelNumber(c);
    if (letter == 0) continue;
    total += At<int16_t>(layout_.letter_log, LetterTriple(first, second, letter));
    first = second;
    second = letter;
  }
  total += At<int16_t>(layout_.letter_log, LetterTriple(first, second, 0));
  // Held far inside 32 bits, whatever the word's length.
  return static_cast<int32_t>(std::max<int64_t>(total, kLeastSpellingLog));
}

uint32_t ContextModel::TimesSeen(ContextWord word) const {
  return word < Words() ? At<uint16_t>(layout_.times_seen, word) : 0;
}

size_t ContextModel::LearnedWords() const { return Words() == 0 ? 0 : Words() - 2; }

}  // namespace quenvar
