/*
 * Turns a model's tables into one block of bytes and back, and decides whether such a block can be
 * used. The block is a header of lengths, nine arrays each padded to 8 bytes, and a checksum over
 * all before it. Offsets are not stored: LayoutOf derives them from the lengths, so its order of
 * arrays must match the order in which ContextFileBytes appends them. CheckContextFile works from
 * the outside in, since each check makes the reads of the next one possible: size, magic, lengths,
 * checksum, then the contents of the arrays.
 */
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

// Written and read as raw memory. Seven fields of 8 bytes make 56 bytes without gaps, so no stray
// padding enters the checksum and the first array starts on a multiple of 8. Changing a field's
// order or width changes the file format.
struct Header {
  uint64_t magic = kMagic;
  int64_t unseen_log = 0;
  uint64_t slots = 0;
  uint64_t words = 0;
  uint64_t pairs = 0;
  uint64_t letters = 0;
  int64_t typical_spelling_log = 0;
};

// Rounds up to a multiple of 8: 0 stays 0, 6 becomes 8, 8 stays 8.
size_t Padded(size_t bytes) { return (bytes + 7) / 8 * 8; }

template <class T>
void Append(std::string& out, const std::vector<T>& items) {
  // An empty vector may hold no storage at all: nothing to copy from.
  if (!items.empty()) out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
  // Pads the whole output, while LayoutOf pads each array's length. The two agree because each
  // array starts on a multiple of 8.
  out.resize(Padded(out.size()), '\0');
}

/// The file's arrays as the header places them, each padded to 8 bytes.
ContextFileLayout LayoutOf(const Header& header, size_t& end) {
  ContextFileLayout layout;
  layout.unseen_log = static_cast<int32_t>(header.unseen_log);
  layout.typical_spelling_log = static_cast<int32_t>(header.typical_spelling_log);
  end = sizeof(Header);
  // Each call takes the place at `end` and moves `end` past the padded array, so the calls' order
  // is the file's order. With 2 slots, slot_hash is at 56, slot_word at 72 and unigram_log at 80.
  const auto place = [&](uint64_t count, size_t item_size) {
    const FileArrayPlace at{end, count};
    end += Padded(count * item_size);
    return at;
  };
  layout.slot_hash = place(header.slots, 8);
  layout.slot_word = place(header.slots, 4);
  layout.unigram_log = place(header.words, 2);
  layout.backoff_log = place(header.words, 2);
  layout.times_seen = place(header.words, 2);
  // One item more than there are words: the followers of word w run from item w up to item w + 1,
  // and the last word needs an end too.
  layout.first_pair = place(header.words + 1, 4);
  layout.pair_word = place(header.pairs, 4);
  layout.pair_log = place(header.pairs, 2);
  layout.letter_log = place(header.letters, 2);
  end += sizeof(uint64_t);  // the checksum
  return layout;
}

[[noreturn]] void Damaged(const std::string& why) { throw ContextModelError("damaged: " + why); }

void CheckWordTable(std::span<const char> bytes, const ContextFileLayout& layout) {
  // CheckContextFile has already required at least 2 words, so `words - 2` below cannot wrap
  // round.
  const size_t words = layout.unigram_log.count;
  size_t empty = 0;
  bool bad = false;
  for (size_t slot = 0; slot < layout.slot_word.count; ++slot) {
    const uint32_t word = ItemAt<uint32_t>(bytes, layout.slot_word, slot);
    empty += word == kEmptySlot;
    bad |= word != kEmptySlot && (word < 2 || word >= words);
  }
  if (bad) Damaged("a word table slot names no learned word");
  // An empty slot ends every search, so that a look-up never runs round the
  // table; each learned word has one slot.
  if (empty == 0) Damaged("the word table is full");
  if (layout.slot_word.count - empty != words - 2) Damaged("the word table misses words");
}

// Checks the ranges before the followers, because the second loop uses those ranges as indexes
// into pair_word. For 3 words and 5 pairs, first_pair may be 0, 2, 2, 5: word 0 has two followers,
// word 1 none and word 2 three.
void CheckPairs(std::span<const char> bytes, const ContextFileLayout& layout) {
  const auto first = [&](size_t word) { return size_t{ItemAt<uint32_t>(bytes, layout.first_pair, word)}; };
  bool bad = first(0) != 0 || first(layout.first_pair.count - 1) != layout.pair_word.count;
  for (size_t word = 1; word < layout.first_pair.count; ++word) bad |= first(word) < first(word - 1);
  if (bad) Damaged("the followers do not fill their array in order");
  const size_t words = layout.unigram_log.count;
  for (size_t word = 0; word + 1 < layout.first_pair.count; ++word) {
    uint32_t previous = 0;
    for (size_t i = first(word); i < first(word + 1); ++i) {
      const uint32_t follower = ItemAt<uint32_t>(bytes, layout.pair_word, i);
      // PairIndex halves a word's range, which needs strictly rising numbers; an equal neighbour
      // is refused as well. The first follower has nothing before it to compare with, since each
      // word's list starts afresh.
      bad |= follower >= words || (i > first(word) && follower <= previous);
      previous = follower;
    }
  }
  if (bad) Damaged("a word's followers are not rising word numbers");
}

bool AnyPositive(std::span<const char> bytes, FileArrayPlace place) {
  bool positive = false;
  for (size_t i = 0; i < place.count; ++i) positive |= ItemAt<int16_t>(bytes, place, i) > 0;
  return positive;
}

// LogProbability adds a unigram log and a backoff log, so both must be at most 0 for the sum to
// be.
void CheckLogs(std::span<const char> bytes, const ContextFileLayout& layout) {
  if (layout.unseen_log > 0 || AnyPositive(bytes, layout.unigram_log) || AnyPositive(bytes, layout.backoff_log) ||
      AnyPositive(bytes, layout.pair_log) || AnyPositive(bytes, layout.letter_log)) {
    Damaged("a probability above 1");
  }
}

// Makes no bounds check of its own: `place` must come from a layout that CheckContextFile passed
// for the same bytes. An empty array skips the memcpy, as its data pointer may be null.
template <class T>
std::vector<T> Copied(std::span<const char> bytes, FileArrayPlace place) {
  std::vector<T> items(place.count);
  if (!items.empty()) std::memcpy(items.data(), bytes.data() + place.offset, place.count * sizeof(T));
  return items;
}

}  // namespace

// Arrays that run side by side share one length in the header, taken from slot_hash, unigram_log
// and pair_word, so the others must be as long, and first_pair one longer. Nothing is checked
// here; the ContextModel constructor checks the finished bytes.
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
  // Hashed before it is appended, so that it covers the header and arrays but not itself, as the
  // reading side expects.
  const uint64_t checksum = HashBytes(out);
  out.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  return out;
}

ContextFileLayout CheckContextFile(std::span<const char> bytes) {
  Header header;
  if (bytes.size() < sizeof header) throw ContextModelError("not a context model: too short");
  // Copied out rather than read through a cast pointer, as the bytes need not be aligned for a
  // Header.
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic) {
    throw ContextModelError("not a context model of this version or this machine's byte order");
  }
  size_t end = 0;
  // These limits come before LayoutOf multiplies the lengths: the largest array, 2^32 slots of 8
  // bytes, takes 2^35 bytes, far from overflow. has_single_bit refuses 0 and lets Find use a mask
  // in place of a remainder. The letter array is either absent or complete.
  const bool lengths_fit = header.words >= 2 && header.words <= kMostWords && header.pairs <= kMostPairs &&
                           header.slots <= 2 * kMostWords && std::has_single_bit(header.slots) &&
                           (header.letters == 0 || header.letters == kLetterKinds * kLetterKinds * kLetterKinds);
  if (!lengths_fit) Damaged("lengths that do not match the file");
  const ContextFileLayout layout = LayoutOf(header, end);
  // The size must match exactly, so a file cut short and one with bytes left over both fail before
  // an array is read.
  if (end != bytes.size() || header.unseen_log < INT16_MIN || header.typical_spelling_log > 0 ||
      header.typical_spelling_log < kLeastTypicalSpelling) {
    Damaged("lengths that do not match the file");
  }
  const std::span<const char> body = bytes.first(bytes.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  std::memcpy(&checksum, body.data() + body.size(), sizeof checksum);
  if (HashBytes(body) != checksum) Damaged("the checksum does not match");
  CheckWordTable(bytes, layout);
  CheckPairs(bytes, layout);
  CheckLogs(bytes, layout);
  return layout;
}

ContextTables ParseContextFile(std::span<const char> bytes) {
  // Checks the bytes again even if the caller has done so, which keeps each copy below inside
  // them.
  const ContextFileLayout layout = CheckContextFile(bytes);
  ContextTables tables;
  tables.unseen_log = layout.unseen_log;
  tables.typical_spelling_log = layout.typical_spelling_log;
  tables.slot_hash = Copied<uint64_t>(bytes, layout.slot_hash);
  tables.slot_word = Copied<uint32_t>(bytes, layout.slot_word);
  tables.unigram_log = Copied<int16_t>(bytes, layout.unigram_log);
  tables.backoff_log = Copied<int16_t>(bytes, layout.backoff_log);
  tables.times_seen = Copied<uint16_t>(bytes, layout.times_seen);
  tables.first_pair = Copied<uint32_t>(bytes, layout.first_pair);
  tables.pair_word = Copied<uint32_t>(bytes, layout.pair_word);
  tables.pair_log = Copied<int16_t>(bytes, layout.pair_log);
  tables.letter_log = Copied<int16_t>(bytes, layout.letter_log);
  return tables;
}

}  // namespace quenvar
