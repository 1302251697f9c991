// The file of a context model: its arrays, how they are laid out in bytes,
// and the checks that make a file from anywhere safe to use.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quenvar {

/// A context model file that cannot be used; the message says why.
class ContextModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The letters of the letter model: the edge of a word, then A to Z.
inline constexpr size_t kLetterKinds = 27;

/// A slot of the word table that holds no word.
inline constexpr uint32_t kEmptySlot = 0xFFFF'FFFF;

/// The arrays of a context model. Words are numbered from 0: 0 stands for
/// the start of a sentence, 1 for its end, the learned words follow. Log
/// probabilities are natural logarithms in units of 1/1024, at most 0.
struct ContextTables {
  int32_t unseen_log = 0;            ///< a word never seen
  std::vector<uint64_t> slot_hash;   ///< open addressing: the word's hash
  std::vector<uint32_t> slot_word;   ///< the word in that slot, or kEmptySlot
  std::vector<int16_t> unigram_log;  ///< per word: as a word nothing known precedes
  std::vector<int16_t> backoff_log;  ///< per word: the weight of an unseen follower
  std::vector<uint16_t> times_seen;  ///< per word: how often learned, at most 65535
  std::vector<uint32_t> first_pair;  ///< per word and one more: where its followers start
  std::vector<uint32_t> pair_word;   ///< the followers of each word, rising
  std::vector<int16_t> pair_log;     ///< beside pair_word: log P(follower | word)
  /// What learned words look like: log P(letter | the two before it), for
  /// each of kLetterKinds^3 triples, or empty for no letter model.
  std::vector<int16_t> letter_log;
  /// The mean of ln P(a learned word's letters) over the learned words.
  int32_t typical_spelling_log = 0;

  bool operator==(const ContextTables&) const = default;
};

/// The bytes of a model file holding `tables`: a header with the format's
/// version and every array's length, the arrays, and a checksum of it all.
std::string ContextFileBytes(const ContextTables& tables);

/// Where an array of a model file lies: its first byte and its items.
struct FileArrayPlace {
  size_t offset = 0;
  size_t count = 0;
};

/// The arrays of a checked model file, where they lie in its bytes: read in
/// place, a model costs no memory and no time beyond the file's own.
struct ContextFileLayout {
  int32_t unseen_log = 0;
  int32_t typical_spelling_log = 0;
  FileArrayPlace slot_hash, slot_word, unigram_log, backoff_log, times_seen;
  FileArrayPlace first_pair, pair_word, pair_log, letter_log;
};

/// Item `index` of the array of T at `place` in `bytes`, copied out, so
/// that the bytes need no alignment and hold no object of T.
template <class T>
T ItemAt(std::span<const char> bytes, FileArrayPlace place, size_t index) {
  T item;
  std::memcpy(&item, bytes.data() + place.offset + index * sizeof(T), sizeof item);
  return item;
}

/// Where the arrays of the model file `bytes` lie. Throws ContextModelError
/// unless the file is one this version writes, whole and unchanged, with
/// every length, place and word number inside its array: once checked, no
/// look-up can leave an array whatever the file held.
ContextFileLayout CheckContextFile(std::span<const char> bytes);

/// The tables of the model file `bytes`, checked as CheckContextFile checks.
ContextTables ParseContextFile(std::span<const char> bytes);

}  // namespace quenvar
