#include "engine/exact_index.h"

#include <bit>

#include "engine/text.h"

namespace quenvar {

uint64_t ExactIndex::Hash(std::string_view word) {
  // FNV-1a over the upper-cased bytes, so both letter cases meet.
  uint64_t hash = 0xcbf29ce484222325u;
  for (char c : word) {
    hash ^= static_cast<uint8_t>(UpCase(c));
    hash *= 0x100000001b3u;
  }
  return hash ^ (hash >> 29);
}

void ExactIndex::Build(std::span<const std::string_view> words) {
  // At most half full, so that probe runs stay short.
  const uint64_t size = std::bit_ceil(std::max<uint64_t>(2 * words.size(), 16));
  slots_.assign(size, kEmpty);
  mask_ = size - 1;
  for (uint32_t i = 0; i < words.size(); ++i) {
    uint64_t slot = Hash(words[i]) & mask_;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = i;
  }
}

std::optional<uint32_t> ExactIndex::Find(std::span<const std::string_view> words,
                                         std::string_view word) const {
  if (slots_.empty()) return std::nullopt;
  for (uint64_t slot = Hash(word) & mask_;; slot = (slot + 1) & mask_) {
    const uint32_t entry = slots_[slot];
    if (entry == kEmpty) return std::nullopt;
    if (SameText(words[entry], word)) return entry;
  }
}

}  // namespace quenvar
