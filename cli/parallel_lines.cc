#include "cli/parallel_lines.h"

#include <algorithm>
#include <condition_variable>
#include <istream>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quenvar {
namespace {

// Small enough that the threads finish close together even on short
// inputs, large enough that taking a batch costs nothing worth counting.
constexpr size_t kBatchLines = 256;
constexpr size_t kBatchBytes = size_t{1} << 16;
// Batches done but not yet written, per thread, before readers wait.
constexpr uint64_t kBatchesAheadPerJob = 4;

/// The next lines of `in`, at most `most_lines`, with one CR before each LF
/// dropped; empty at the end.
std::vector<std::string> ReadBatch(std::istream& in, size_t most_lines) {
  std::vector<std::string> lines;
  size_t bytes = 0;
  std::string line;
  while (lines.size() < most_lines && bytes < kBatchBytes && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bytes += line.size();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string TransformBatch(const LineTransform& transform, const std::vector<std::string>& lines,
                           uint64_t first_number) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += transform(lines[i], first_number + i);
  return text;
}

/// Threads that each take the next batch of lines, transform it, and hand
/// it in; whoever hands in the oldest outstanding batch writes it, with any
/// younger ones already done, so output keeps the input order.
class OrderedBatches {
 public:
  OrderedBatches(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs)
      : transform_(transform), in_(in), out_(out), batch_lines_(jobs == 1 ? 1 : kBatchLines),
        most_ahead_(kBatchesAheadPerJob * jobs) {}

  /// Works until the input ends or output fails.
  void Work() {
    for (;;) {
      std::vector<std::string> batch;
      uint64_t number = 0;
      uint64_t first_line = 0;
      {
        std::unique_lock lock(mutex_);
        written_or_stopped_.wait(lock, [&] { return stopped_ || read_ - written_ < most_ahead_; });
        if (stopped_) return;
        batch = ReadBatch(in_, batch_lines_);
        if (batch.empty()) {
          stopped_ = true;
          written_or_stopped_.notify_all();
          return;
        }
        number = read_++;
        first_line = lines_read_ + 1;
        lines_read_ += batch.size();
      }
      std::string text = TransformBatch(transform_, batch, first_line);
      HandIn(number, std::move(text));
    }
  }

 private:
  void HandIn(uint64_t number, std::string text) {
    std::lock_guard lock(mutex_);
    done_.emplace(number, std::move(text));
    for (auto next = done_.find(written_); next != done_.end(); next = done_.find(written_)) {
      out_.write(next->second.data(), static_cast<std::streamsize>(next->second.size()));
      done_.erase(next);
      ++written_;
    }
    if (!out_) stopped_ = true;
    written_or_stopped_.notify_all();
  }

  const LineTransform& transform_;
  std::istream& in_;
  std::ostream& out_;
  const size_t batch_lines_;
  const uint64_t most_ahead_;

  std::mutex mutex_;
  std::condition_variable written_or_stopped_;
  uint64_t read_ = 0;     // batches taken from the input
  uint64_t lines_read_ = 0;
  uint64_t written_ = 0;  // batches written, all of them before any unwritten one
  std::map<uint64_t, std::string> done_;
  bool stopped_ = false;
};

}  // namespace

unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void TransformLines(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs) {
  jobs = std::max(jobs, 1u);
  OrderedBatches batches(transform, in, out, jobs);
  std::vector<std::jthread> helpers;
  for (unsigned j = 1; j < jobs; ++j) helpers.emplace_back([&] { batches.Work(); });
  batches.Work();
}

}  // namespace quenvar
