// An allocator that backs large arrays with transparent huge pages.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace quenvar {

/// A block of at least `bytes`; large ones are 2 MiB-aligned mappings.
void* AllocateHugePageBytes(size_t bytes);
/// Frees a block from AllocateHugePageBytes of the same size.
void FreeHugePageBytes(void* block, size_t bytes);

/// Backs large arrays with 2 MiB-aligned anonymous mappings advised to use
/// huge pages. On virtual machines each first touch of a 4 KiB page is
/// expensive, and a dictionary touches thousands of them while it loads;
/// huge pages take that cost away. Small blocks come from operator new.
template <class T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > (size_t{1} << 46) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateHugePageBytes(n * sizeof(T)));
  }
  void deallocate(T* block, size_t n) { FreeHugePageBytes(block, n * sizeof(T)); }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const { return true; }
};

/// A vector for the large arrays of a dictionary.
template <class T>
using BigVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace quenvar
