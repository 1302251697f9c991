#include "engine/candidate_index.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/index_file.h"
#include "engine/side_by_side.h"
#include "engine/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenvar {
namespace {

uint8_t LetterOrZero(char c) {
  const char upper = UpCase(c);
  return IsLetter(upper) ? static_cast<uint8_t>(upper) : 0;
}

}  // namespace

uint32_t LetterMask(const ApproximizerClass& profile) {
  const uint8_t* counts = profile.LetterCounts.data();
#if defined(__SSE2__)
  // Letters 0-15 and 10-25; the overlap carries the same bits twice.
  const __m128i zero = _mm_setzero_si128();
  const auto present = [&](const uint8_t* from) {
    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lanes, zero))) & 0xFFFFu;
  };
  return present(counts) | present(counts + 10) << 10;
#else
  uint32_t mask = 0;
  for (int letter = 0; letter < 26; ++letter) {
    if (counts[letter] != 0) mask |= 1u << letter;
  }
  return mask;
#endif
}

namespace {

/// Letters from the most to the least frequent in English words. Ordering
/// a bucket by letter sets with the frequent letters first splits it evenly
/// at every step, so that neighbouring entries share the letters that most
/// often rule a block out.
constexpr std::string_view kLettersByFrequency = "ESIARNTOLCDUGPMHBYFVKWZXQJ";

/// The key that orders a bucket: the letter set with the bits moved to
/// frequency order, the most frequent letter highest. Each byte of the set
/// is moved by a table of its own.
uint32_t ScanOrderKey(uint32_t mask) {
  using ByteTables = std::array<std::array<uint32_t, 256>, 4>;
  static const ByteTables tables = [] {
    std::array<uint8_t, 26> shift{};
    for (size_t rank = 0; rank < kLettersByFrequency.size(); ++rank) {
      shift[kLettersByFrequency[rank] - 'A'] = static_cast<uint8_t>(25 - rank);
    }
    ByteTables made{};
    for (int part = 0; part < 4; ++part) {
      for (uint32_t byte = 0; byte < 256; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
          const int letter = part * 8 + bit;
          if (letter < 26 && (byte >> bit & 1)) made[part][byte] |= 1u << shift[letter];
        }
      }
    }
    return made;
  }();
  return tables[0][mask & 0xFF] | tables[1][mask >> 8 & 0xFF] | tables[2][mask >> 16 & 0xFF] |
         tables[3][mask >> 24 & 0xFF];
}

}  // namespace

/// What placing an entry needs, worked out once in list order.
struct CandidateIndex::SlotFields {
  uint32_t letter_mask = 0;
  uint8_t first = 0;  ///< first character, upper-cased, 0 when no letter
  uint8_t last = 0;   ///< last character, likewise
  uint8_t length = 0; ///< length in bytes, kLongLength for any longer

  static SlotFields Of(std::string_view text, const ApproximizerClass& profile) {
    SlotFields fields;
    fields.letter_mask = LetterMask(profile);
    fields.length = static_cast<uint8_t>(std::min<size_t>(text.size(), kLongLength));
    if (!text.empty()) {
      fields.first = LetterOrZero(text.front());
      fields.last = LetterOrZero(text.back());
    }
    return fields;
  }
};

int CandidateIndex::BucketNumber(ListKind kind, int letter, int length) {
  const int clamped = std::min(length, kLongLength);
  return (static_cast<int>(kind) * 26 + letter) * (kLongLength + 1) + clamped;
}

CandidateIndex::Range CandidateIndex::Bucket(ListKind kind, char letter,
                                             int length) const {
  if (!IsLetter(letter) || length < 0) return {};
  const int bucket = BucketNumber(kind, letter - 'A', length);
  return {buckets_[bucket].begin, buckets_[bucket].end};
}

BucketColumns CandidateIndex::Columns(ListKind kind, char letter, int length) const {
  BucketColumns columns;
  if (!IsLetter(letter) || length < 0 || length >= kLongLength) return columns;
  const int bucket = BucketNumber(kind, letter - 'A', length);
  const BucketPlace& place = buckets_[bucket];
  const uint32_t begin = place.begin;
  columns.first_slot = begin;
  columns.count = place.end - begin;
  columns.letter_counts = letter_counts_.data() + size_t{26} * begin;
  columns.letter_stride = place.stride;
  columns.places = places_.data() + place.place_begin;
  columns.place_stride = place.stride;
  columns.letter_total = letter_total_.data() + begin;
  columns.other_end = other_end_.data() + begin;
  columns.letter_mask = letter_mask_.data() + begin;
  columns.block_all = block_all_.data() + begin / kScanBlock;
  columns.block_any = block_any_.data() + begin / kScanBlock;
  return columns;
}

template <class Place>
void CandidateIndex::ForEachPlacement(std::span<const SlotFields> fields,
                                      std::span<const uint32_t> order, ListKind kind,
                                      Place place) {
  for (uint32_t w : order) {
    const uint8_t letter = kind == ListKind::kFirstLetter ? fields[w].first : fields[w].last;
    if (letter != 0) place(BucketNumber(kind, letter - 'A', fields[w].length), w);
  }
}

template <class Index, class Visit>
void CandidateIndex::ForEachColumn(Index& index, const ColumnSizes& sizes, Visit visit) {
  visit(index.word_, size_t{sizes.slots});
  visit(index.letter_total_, sizes.Slots());
  visit(index.other_end_, sizes.Slots());
  visit(index.letter_mask_, sizes.Slots());
  visit(index.letter_counts_, sizes.LetterCounts());
  visit(index.places_, sizes.Places());
  visit(index.block_all_, sizes.Blocks());
  visit(index.block_any_, sizes.Blocks());
}

void CandidateIndex::Build(std::span<const std::string_view> words,
                           std::span<const ApproximizerClass> profiles) {
  BigVector<SlotFields> fields(words.size());
  for (uint32_t w = 0; w < words.size(); ++w) fields[w] = SlotFields::Of(words[w], profiles[w]);
  const BigVector<uint32_t> scan_order = ScanOrder(fields);
  BucketCounts counts{};
  for (ListKind kind : {ListKind::kFirstLetter, ListKind::kLastLetter}) {
    ForEachPlacement(fields, scan_order, kind, [&](int bucket, uint32_t) { ++counts[bucket]; });
  }
  ForEachColumn(*this, LayOutBuckets(counts),
                [](auto& column, size_t size) { column.assign(size, 0); });
  // The two families of lists fill slots and blocks of their own, so they
  // are built side by side.
  RunSideBySide([&] { FillLists(ListKind::kLastLetter, words, profiles, fields, scan_order); },
                [&] { FillLists(ListKind::kFirstLetter, words, profiles, fields, scan_order); });
}

BigVector<uint32_t> CandidateIndex::ScanOrder(std::span<const SlotFields> fields) {
  // A counting sort on the key's top bits: the bits below add little to the
  // blocks' shared letters, and ties stay in list order.
  constexpr int kKeyBits = 12;
  const auto key = [&](uint32_t w) { return ScanOrderKey(fields[w].letter_mask) >> (26 - kKeyBits); };
  std::vector<uint32_t> start(size_t{1} << kKeyBits, 0);
  for (uint32_t w = 0; w < fields.size(); ++w) ++start[key(w)];
  uint32_t sum = 0;
  for (uint32_t& count : start) sum += std::exchange(count, sum);
  BigVector<uint32_t> order(fields.size());
  for (uint32_t w = 0; w < fields.size(); ++w) order[start[key(w)]++] = w;
  return order;
}

CandidateIndex::ColumnSizes CandidateIndex::LayOutBuckets(const BucketCounts& counts) {
  // Every bucket starts a block, so that no block mixes buckets.
  ColumnSizes sizes;
  for (int b = 0; b < kBuckets; ++b) {
    BucketPlace& bucket = buckets_[b];
    bucket.begin = sizes.slots;
    bucket.end = sizes.slots + counts[b];
    sizes.slots = (bucket.end + kScanBlock - 1) / kScanBlock * kScanBlock;
    bucket.stride = sizes.slots - bucket.begin;
    bucket.place_begin = sizes.place_bytes;
    const int length = b % (kLongLength + 1);
    if (length < kLongLength) sizes.place_bytes += bucket.stride * static_cast<uint64_t>(length);
  }
  return sizes;
}

void CandidateIndex::Write(IndexFileWriter& file) const {
  BucketCounts counts;
  for (int b = 0; b < kBuckets; ++b) counts[b] = buckets_[b].end - buckets_[b].begin;
  file.Add(counts);
  // The columns as they are; the reader works their sizes out again.
  ForEachColumn(*this, ColumnSizes{}, [&](const auto& column, size_t) { file.Add(column); });
}

bool CandidateIndex::Read(IndexFileReader& file, uint32_t word_count) {
  BigVector<uint32_t> counts;
  if (!file.Read(counts, kBuckets)) return false;
  // No slot or place may lie past what 32 bits count, or the layout would
  // wrap around and put buckets outside their columns.
  uint64_t placed = 0;
  for (uint32_t count : counts) placed += count;
  if ((placed + uint64_t{kBuckets} * kScanBlock) * kLongLength > UINT32_MAX) return false;
  BucketCounts bucket_counts;
  std::copy(counts.begin(), counts.end(), bucket_counts.begin());
  bool read = true;
  ForEachColumn(*this, LayOutBuckets(bucket_counts),
                [&](auto& column, size_t size) { read = read && file.Read(column, size); });
  // Every slot, padding included, must name an entry of the list.
  return read && std::all_of(word_.begin(), word_.end(), [&](uint32_t w) { return w < word_count; });
}

void CandidateIndex::FillLists(ListKind kind, std::span<const std::string_view> words,
                               std::span<const ApproximizerClass> profiles,
                               std::span<const SlotFields> fields,
                               std::span<const uint32_t> scan_order) {
  // A counting sort by bucket, taking the entries in scan order.
  std::array<uint32_t, kBuckets> next;
  for (int b = 0; b < kBuckets; ++b) next[b] = buckets_[b].begin;
  ForEachPlacement(fields, scan_order, kind,
                   [&](int bucket, uint32_t w) { word_[next[bucket]++] = w; });
  // Then the columns, slot by slot, so that each is written front to back.
  // The slots' entries lie all over the word list, so each entry's data is
  // fetched ahead of use: its records a little ahead, its text (found
  // through its record) nearer.
  constexpr uint32_t kRecordsAhead = 24;
  constexpr uint32_t kTextAhead = 12;
  // Byte stores may alias anything, so the arrays are held in locals that
  // the compiler need not reload after each store.
  const uint32_t* const word = word_.data();
  uint8_t* const totals = letter_total_.data();
  uint8_t* const other_ends = other_end_.data();
  uint32_t* const masks = letter_mask_.data();
  const int first_bucket = BucketNumber(kind, 0, 0);
  for (int b = first_bucket; b < first_bucket + kBuckets / 2; ++b) {
    const BucketPlace& bucket = buckets_[b];
    const uint32_t begin = bucket.begin;
    const uint32_t end = bucket.end;
    uint8_t* const places = places_.data() + bucket.place_begin - begin;
    uint8_t* const counts = letter_counts_.data() + size_t{26} * begin - begin;
    const size_t column_stride = bucket.stride;
    for (uint32_t slot = begin; slot < end; ++slot) {
      if (slot + kRecordsAhead < end) {
        const uint32_t ahead = word[slot + kRecordsAhead];
        __builtin_prefetch(&fields[ahead]);
        __builtin_prefetch(&profiles[ahead]);
        __builtin_prefetch(reinterpret_cast<const char*>(&profiles[ahead]) + sizeof(ApproximizerClass) - 1);
        __builtin_prefetch(&words[ahead]);
      }
      if (slot + kTextAhead < end) __builtin_prefetch(words[word[slot + kTextAhead]].data());
      const uint32_t w = word[slot];
      const SlotFields from = fields[w];
      const ApproximizerClass& profile = profiles[w];
      totals[slot] = profile.LetterTotal;
      other_ends[slot] = kind == ListKind::kFirstLetter ? from.last : from.first;
      masks[slot] = from.letter_mask;
      for (uint32_t mask = from.letter_mask; mask != 0; mask &= mask - 1) {
        const uint32_t k = static_cast<uint32_t>(__builtin_ctz(mask));
        counts[k * column_stride + slot] = profile.LetterCounts[k];
      }
      if (from.length < kLongLength) {
        const std::string_view text = words[w];
        for (size_t p = 0; p < text.size(); ++p) {
          places[p * column_stride + slot] = static_cast<uint8_t>(UpCase(text[p]));
        }
      }
    }
    SumUpBlocks(begin, end);
  }
}

void CandidateIndex::SumUpBlocks(uint32_t begin, uint32_t end) {
  for (uint32_t first = begin; first < end; first += kScanBlock) {
    uint32_t all = ~uint32_t{0};
    uint32_t any = 0;
    for (uint32_t slot = first; slot < std::min(first + kScanBlock, end); ++slot) {
      all &= letter_mask_[slot];
      any |= letter_mask_[slot];
    }
    block_all_[first / kScanBlock] = all;
    block_any_[first / kScanBlock] = any;
  }
}

}  // namespace quenvar
