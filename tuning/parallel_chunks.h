// Work over a range of items shared out in chunks among threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace quenvar {

/// Called now and then on the calling thread with the number of items done.
using ProgressCallback = std::function<void(size_t done)>;

/// Runs `work(begin, end)` over [0, count) in chunks of `chunk` on `jobs`
/// threads, the calling one included, which alone reports progress.
template <class Work>
void ForEachChunk(size_t count, size_t chunk, unsigned jobs, const ProgressCallback& progress,
                  Work work) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  auto worker = [&](bool reports) {
    for (;;) {
      const size_t begin = next.fetch_add(chunk);
      if (begin >= count) return;
      const size_t end = std::min(count, begin + chunk);
      work(begin, end);
      const size_t finished = done.fetch_add(end - begin) + (end - begin);
      if (reports && progress) progress(finished);
    }
  };
  const unsigned helpers = std::clamp<unsigned>(jobs, 1, 1024) - 1;
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < helpers && i * chunk < count; ++i) threads.emplace_back(worker, false);
  worker(true);
  threads.clear();  // joins
  if (progress) progress(count);
}

}  // namespace quenvar
