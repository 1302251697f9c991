#include "engine/exact_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/index_file.h"
#include "engine/text.h"

namespace quenvar {

namespace {

/// The eight bytes of `chunk` with a to z mapped onto A to Z and every
/// other byte kept, all at once: a byte's top bit marks it lower case when
/// its low seven bits reach 'a' but pass no further than 'z' and its own top
/// bit is clear; the seven-bit sums cannot carry into the next byte.
uint64_t UpperCaseBytes(uint64_t chunk) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr uint64_t kTop = 0x8080808080808080u;
  constexpr uint64_t kEach = 0x0101010101010101u;
  const uint64_t low7 = chunk & kLow7;
  const uint64_t from_a = low7 + (0x80 - 'a') * kEach;
  const uint64_t past_z = low7 + (0x80 - 'z' - 1) * kEach;
  const uint64_t lower = from_a & ~past_z & ~chunk & kTop;
  return chunk ^ (lower >> 2);  // clears 0x20 in each lower-case byte
}

}  // namespace

uint64_t ExactIndex::Hash(std::string_view word) {
  // Eight upper-cased bytes a step, so that both letter cases meet.
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  uint64_t hash = word.size() * kMultiplier;
  while (!word.empty()) {
    uint64_t chunk = 0;
    const size_t take = std::min<size_t>(word.size(), sizeof chunk);
    std::memcpy(&chunk, word.data(), take);
    hash = (std::rotl(hash, 23) ^ UpperCaseBytes(chunk)) * kMultiplier;
    word.remove_prefix(take);
  }
  return hash ^ (hash >> 29);
}

uint64_t ExactIndex::Shape(size_t word_count) {
  // At most half full, so that probe runs stay short.
  const uint64_t size = std::bit_ceil(std::max<uint64_t>(2 * word_count, 16));
  mask_ = size - 1;
  // A slot keeps the entry's index in its low bits and a few bits of its
  // hash above them, so that a probe rarely has to read an entry that
  // cannot match. An index never has all its bits set, so no slot is kEmpty.
  index_bits_ = std::bit_width(std::max<size_t>(word_count, 1));
  return size;
}

void ExactIndex::Build(std::span<const std::string_view> words) {
  slots_.assign(Shape(words.size()), kEmpty);
  for (uint32_t i = 0; i < words.size(); ++i) {
    const uint64_t hash = Hash(words[i]);
    uint64_t slot = hash & mask_;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = Tag(hash) | i;
  }
}

void ExactIndex::Write(IndexFileWriter& file) const { file.Add(slots_); }

bool ExactIndex::Read(IndexFileReader& file, uint32_t word_count) {
  if (!file.Read(slots_, Shape(word_count))) return false;
  // A probe stops only at a free slot, so at least one must be free: no more
  // slots may be taken than there are entries, and each names one of them.
  const uint32_t index_mask = IndexMask();
  uint64_t taken = 0;
  bool stray = false;
  for (uint32_t value : slots_) {  // half the slots are free: no branches
    const bool is_taken = value != kEmpty;
    taken += is_taken;
    stray |= is_taken & ((value & index_mask) >= word_count);
  }
  return !stray && taken <= word_count;
}

uint32_t ExactIndex::IndexMask() const {
  return index_bits_ >= 32 ? UINT32_MAX : (uint32_t{1} << index_bits_) - 1;
}

uint32_t ExactIndex::Tag(uint64_t hash) const {
  if (index_bits_ >= 32) return 0;
  return static_cast<uint32_t>(hash >> 32) << index_bits_;
}

std::optional<uint32_t> ExactIndex::Find(std::span<const std::string_view> words,
                                         std::string_view word) const {
  if (slots_.empty()) return std::nullopt;
  const uint64_t hash = Hash(word);
  const uint32_t tag = Tag(hash);
  const uint32_t index_mask = IndexMask();
  for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
    const uint32_t value = slots_[slot];
    if (value == kEmpty) return std::nullopt;
    if ((value & ~index_mask) != tag) continue;
    const uint32_t entry = value & index_mask;
    if (SameText(words[entry], word)) return entry;
  }
}

}  // namespace quenvar
