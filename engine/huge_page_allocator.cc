#include "engine/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace quenvar {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this a mapping of its own costs more than it saves. Measured on a
// virtual machine, the first touch of a 4 KiB page costs some 11
// microseconds and that of a huge page some 150: past about 14 small pages,
// one huge page is cheaper, and the columns of the entries' letter totals
// and other ends (150 KiB each) are past it.
constexpr size_t kSmallBlock = size_t{64} << 10;

size_t RoundUp(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateHugePageBytes(size_t bytes) {
  if (bytes < kSmallBlock) return ::operator new(bytes);
  // Map one huge page more than needed, then trim both ends to alignment.
  const size_t size = RoundUp(bytes);
  void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeHugePageBytes(void* block, size_t bytes) {
  if (bytes < kSmallBlock) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, RoundUp(bytes));
}

}  // namespace quenvar
