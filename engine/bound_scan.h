// Upper bounds of candidate scores, a vector of candidates at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace quenvar {

/// One bucket of candidates and what their score bound needs. The bound of
/// entry i is base + foreign_unit * |letters of i the word lacks|
/// + shared_unit * |letters both have| + same_total_delta (when its letter
/// total is the word's) + end_delta (when its other end is end_key)
/// + position_unit * |bytes of prefix[i] equal to the same byte of word_prefix|.
/// Entry i lies in block i / kScanBlock, whose entries all hold the letters
/// of block_all and hold none outside block_any; a block whose entries can
/// none of them reach the threshold is passed over unread.
struct BucketScan {
  const uint32_t* letter_mask = nullptr;
  const uint8_t* letter_total = nullptr;
  const uint8_t* other_end = nullptr;
  const uint64_t* prefix = nullptr;
  const uint32_t* block_all = nullptr;
  const uint32_t* block_any = nullptr;
  uint32_t count = 0;

  uint64_t word_prefix = 0;
  uint32_t word_mask = 0;
  uint8_t word_total = 0;
  uint8_t end_key = 0;
  int32_t base = 0;
  int32_t foreign_unit = 0;
  int32_t shared_unit = 0;
  int32_t same_total_delta = 0;
  int32_t end_delta = 0;
  int32_t position_unit = 0;
};

/// How many of the eight bytes of `a` equal the byte in the same place of `b`.
int SameBytes(uint64_t a, uint64_t b);

/// The widest vector step: the most hits one call can report.
inline constexpr int kMaxScanHits = 16;
/// Entries per block of `BucketScan::block_all` and `block_any`.
inline constexpr uint32_t kScanBlock = 16;

/// Scans a bucket from entry `from` on and stops after the first block (or,
/// for the portable kernel, entry) that holds entries whose bound reaches
/// `threshold`. Writes their offsets
/// to `hits` in ascending order and returns how many; `from` moves past the
/// entries scanned. The caller keeps every value far from the int32 limits.
using ScanKernel = int (*)(const BucketScan& scan, uint32_t& from,
                           int32_t threshold, uint32_t* hits);

/// The fastest kernel this processor runs, chosen once at run time.
ScanKernel FastestScanKernel();

/// A kernel with the name of the instruction set it uses.
struct NamedScanKernel {
  const char* name;
  ScanKernel kernel;
};

/// Every kernel this processor runs, the portable one first.
std::vector<NamedScanKernel> AvailableScanKernels();

/// The portable kernel, one entry at a time.
int ScanScalar(const BucketScan& scan, uint32_t& from, int32_t threshold,
               uint32_t* hits);

}  // namespace quenvar
