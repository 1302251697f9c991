/*
 * Corrects a stream in batches, each on its own asynchronous task, while the calling thread does
 * all reading and writing. Futures wait in a queue in reading order and are taken from the front,
 * so output order does not depend on which task finishes first.
 */
#include "cli/parallel_correct.h"

#include <deque>
#include <future>
#include <istream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/correct_command.h"
#include "engine/quenvar.h"

namespace quenvar {
namespace {

// Big enough that starting a thread per batch costs nothing worth counting,
// small enough that output keeps flowing.
constexpr size_t kBatchLines = 2048;
constexpr size_t kBatchBytes = size_t{1} << 20;

/// The next lines of `in`, with one CR before each LF dropped; empty at the end.
std::vector<std::string> ReadBatch(std::istream& in) {
  std::vector<std::string> lines;
  size_t bytes = 0;
  std::string line;
  // The limits are tested before getline, so no line is read and then lost. The last line may
  // carry a batch past kBatchBytes.
  while (lines.size() < kBatchLines && bytes < kBatchBytes && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bytes += line.size();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string CorrectBatch(const QuenvarClass& dictionary, const WeightSet& weights,
                         const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += dictionary.RecognizeLine(line, weights);
    text += '\n';
  }
  return text;
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown.
unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void CorrectLinesInParallel(const QuenvarClass& dictionary, const WeightSet& weights,
                            std::istream& in, std::ostream& out, unsigned jobs) {
  if (jobs <= 1) {
    CorrectLines(dictionary, weights, in, out);
    return;
  }
  std::deque<std::future<std::string>> pending;
  auto write_oldest = [&] {
    const std::string text = pending.front().get();
    pending.pop_front();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  while (out) {
    std::vector<std::string> batch = ReadBatch(in);
    // A blank line still makes a batch of one, so an empty batch means the input has ended.
    if (batch.empty()) break;
    // Waiting here bounds memory: with 4 jobs, the sixth batch starts only after the first is
    // written, so at most five are pending.
    if (pending.size() > jobs) write_oldest();
    pending.push_back(std::async(std::launch::async, [&, batch = std::move(batch)] {
      return CorrectBatch(dictionary, weights, batch);
    }));
  }
  while (!pending.empty()) write_oldest();
}

}  // namespace quenvar
