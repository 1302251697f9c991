#include "engine/context_model_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/index_file.h"

namespace quenvar {
namespace {

/// Read in the machine's byte order, so that a file from a machine of the
/// other order never matches; the last byte is the format's version.
constexpr uint64_t kMagic = 0x5854'4356'4E45'5501;  // "\1UENVCTX" on little-endian machines

/// The most words and pairs a file may hold: far above any corpus, low
/// enough that no length in the header can overflow a size.
constexpr uint64_t kMostWords = uint64_t{1} << 31;
constexpr uint64_t kMostPairs = uint64_t{1} << 32;

/// The least mean spelling log a file may give: the log of a word of
/// hundreds of the unlikeliest letters, and far inside 32 bits.
constexpr int64_t kLeastTypicalSpelling = -(int64_t{1} << 24);

struct Header {
  uint64_t magic = kMagic;
  int64_t unseen_log = 0;
  uint64_t slots = 0;
  uint64_t words = 0;
  uint64_t pairs = 0;
  uint64_t letters = 0;
  int64_t typical_spelling_log = 0;
};

size_t Padded(size_t bytes) { return (bytes + 7) / 8 * 8; }

template <class T>
void Append(std::string& out, const std::vector<T>& items) {
  // An empty vector may hold no storage at all: nothing to copy from.
  if (!items.empty()) out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
  out.resize(Padded(out.size()), '\0');
}

/// Takes arrays off the front of a file's bytes, each padded to 8 bytes.
class ArrayReader {
 public:
  explicit ArrayReader(std::span<const char> bytes) : bytes_(bytes) {}

  template <class T>
  std::vector<T> Take(uint64_t count) {
    std::vector<T> items(count);
    const size_t size = count * sizeof(T);
    if (size > 0) std::memcpy(items.data(), bytes_.data(), size);
    bytes_ = bytes_.subspan(Padded(size));
    return items;
  }

 private:
  std::span<const char> bytes_;
};

/// The file's size for the lengths in `header`.
uint64_t FileSize(const Header& header) {
  return sizeof(Header) + Padded(header.slots * 8) + Padded(header.slots * 4) +
         3 * Padded(header.words * 2) + Padded((header.words + 1) * 4) + Padded(header.pairs * 4) +
         Padded(header.pairs * 2) + Padded(header.letters * 2) + sizeof(uint64_t);
}

[[noreturn]] void Damaged(const std::string& why) { throw ContextModelError("damaged: " + why); }

void CheckWordTable(const ContextTables& tables, uint64_t words) {
  size_t empty = 0;
  for (const uint32_t word : tables.slot_word) {
    if (word == kEmptySlot) {
      ++empty;
    } else if (word < 2 || word >= words) {
      Damaged("a word table slot names no learned word");
    }
  }
  // An empty slot ends every search, so that a look-up never runs round the
  // table; each learned word has one slot.
  if (empty == 0) Damaged("the word table is full");
  if (tables.slot_word.size() - empty != words - 2) Damaged("the word table misses words");
}

void CheckPairs(const ContextTables& tables) {
  if (tables.first_pair.front() != 0 || tables.first_pair.back() != tables.pair_word.size() ||
      !std::ranges::is_sorted(tables.first_pair)) {
    Damaged("the followers do not fill their array in order");
  }
  const size_t words = tables.unigram_log.size();
  for (size_t word = 0; word + 1 < tables.first_pair.size(); ++word) {
    const uint32_t begin = tables.first_pair[word];
    const uint32_t end = tables.first_pair[word + 1];
    for (uint32_t i = begin; i < end; ++i) {
      if (tables.pair_word[i] >= words || (i > begin && tables.pair_word[i] <= tables.pair_word[i - 1])) {
        Damaged("a word's followers are not rising word numbers");
      }
    }
  }
}

void CheckLogs(const ContextTables& tables) {
  const auto positive = [](int16_t log) { return log > 0; };
  if (tables.unseen_log > 0 || std::ranges::any_of(tables.unigram_log, positive) ||
      std::ranges::any_of(tables.backoff_log, positive) || std::ranges::any_of(tables.pair_log, positive) ||
      std::ranges::any_of(tables.letter_log, positive)) {
    Damaged("a probability above 1");
  }
}

}  // namespace

std::string ContextFileBytes(const ContextTables& tables) {
  Header header;
  header.unseen_log = tables.unseen_log;
  header.slots = tables.slot_hash.size();
  header.words = tables.unigram_log.size();
  header.pairs = tables.pair_word.size();
  header.letters = tables.letter_log.size();
  header.typical_spelling_log = tables.typical_spelling_log;
  std::string out(reinterpret_cast<const char*>(&header), sizeof header);
  Append(out, tables.slot_hash);
  Append(out, tables.slot_word);
  Append(out, tables.unigram_log);
  Append(out, tables.backoff_log);
  Append(out, tables.times_seen);
  Append(out, tables.first_pair);
  Append(out, tables.pair_word);
  Append(out, tables.pair_log);
  Append(out, tables.letter_log);
  const uint64_t checksum = HashBytes(out);
  out.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  return out;
}

ContextTables ParseContextFile(std::span<const char> bytes) {
  Header header;
  if (bytes.size() < sizeof header) throw ContextModelError("not a context model: too short");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic) {
    throw ContextModelError("not a context model of this version or this machine's byte order");
  }
  if (header.words < 2 || header.words > kMostWords || header.pairs > kMostPairs ||
      header.slots > 2 * kMostWords || !std::has_single_bit(header.slots) ||
      (header.letters != 0 && header.letters != kLetterKinds * kLetterKinds * kLetterKinds) ||
      header.unseen_log < INT16_MIN || header.typical_spelling_log > 0 ||
      header.typical_spelling_log < kLeastTypicalSpelling || FileSize(header) != bytes.size()) {
    Damaged("lengths that do not match the file");
  }
  const std::span<const char> body = bytes.first(bytes.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  std::memcpy(&checksum, body.data() + body.size(), sizeof checksum);
  if (HashBytes(body) != checksum) Damaged("the checksum does not match");

  ArrayReader reader(body.subspan(sizeof header));
  ContextTables tables;
  tables.unseen_log = static_cast<int32_t>(header.unseen_log);
  tables.typical_spelling_log = static_cast<int32_t>(header.typical_spelling_log);
  tables.slot_hash = reader.Take<uint64_t>(header.slots);
  tables.slot_word = reader.Take<uint32_t>(header.slots);
  tables.unigram_log = reader.Take<int16_t>(header.words);
  tables.backoff_log = reader.Take<int16_t>(header.words);
  tables.times_seen = reader.Take<uint16_t>(header.words);
  tables.first_pair = reader.Take<uint32_t>(header.words + 1);
  tables.pair_word = reader.Take<uint32_t>(header.pairs);
  tables.pair_log = reader.Take<int16_t>(header.pairs);
  tables.letter_log = reader.Take<int16_t>(header.letters);
  CheckWordTable(tables, header.words);
  CheckPairs(tables);
  CheckLogs(tables);
  return tables;
}

}  // namespace quenvar
