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

/// A line or a piece of one, held.
struct HeldPiece {
  std::string text;
  uint64_t number = 0;
  size_t offset = 0;
};

bool IsAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// Reads the input a line, or a piece of a long line, at a time.
class PieceReader {
 public:
  PieceReader(std::istream& in, size_t piece_bytes) : in_(in), piece_bytes_(piece_bytes) {}

  /// The next line or piece, with one CR before each LF dropped; false at
  /// the end of the input.
  bool Next(HeldPiece& piece) {
    if (!in_line_) {
      ++number_;
      offset_ = 0;
    }
    piece.number = number_;
    piece.offset = offset_;
    piece.text.clear();
    if (piece_bytes_ == 0) {
      if (!std::getline(in_, piece.text)) return false;
      DropCarriageReturn(piece.text);
      return true;
    }
    std::streambuf& bytes = *in_.rdbuf();
    for (;;) {
      const int c = bytes.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        const bool any = in_line_ || !piece.text.empty();
        in_line_ = false;
        return any;
      }
      if (c == '\n') {
        DropCarriageReturn(piece.text);
        in_line_ = false;
        return true;
      }
      piece.text.push_back(static_cast<char>(c));
      // Cut only after a byte that is no letter, where no word is split,
      // and not between a CR and the LF it may stand before.
      if (piece.text.size() >= piece_bytes_ && !IsAsciiLetter(c) && c != '\r') {
        in_line_ = true;
        offset_ += piece.text.size();
        return true;
      }
    }
  }

 private:
  static void DropCarriageReturn(std::string& text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }

  std::istream& in_;
  const size_t piece_bytes_;
  uint64_t number_ = 0;
  size_t offset_ = 0;
  bool in_line_ = false;  ///< the last piece ended inside its line
};

/// The next lines or pieces of the input, at most `most_pieces`; empty at
/// its end.
std::vector<HeldPiece> ReadBatch(PieceReader& reader, size_t most_pieces) {
  std::vector<HeldPiece> pieces;
  size_t bytes = 0;
  HeldPiece piece;
  while (pieces.size() < most_pieces && bytes < kBatchBytes && reader.Next(piece)) {
    bytes += piece.text.size();
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::string TransformBatch(const LineTransform& transform, const std::vector<HeldPiece>& pieces) {
  std::string text;
  for (const HeldPiece& piece : pieces) text += transform({piece.text, piece.number, piece.offset});
  return text;
}

/// Threads that each take the next batch of lines, transform it, and hand
/// it in; whoever hands in the oldest outstanding batch writes it, with any
/// younger ones already done, so output keeps the input order.
class OrderedBatches {
 public:
  OrderedBatches(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs,
                 size_t piece_bytes)
      : transform_(transform), reader_(in, piece_bytes), out_(out), batch_lines_(jobs == 1 ? 1 : kBatchLines),
        most_ahead_(kBatchesAheadPerJob * jobs) {}

  /// Works until the input ends or output fails.
  void Work() {
    for (;;) {
      std::vector<HeldPiece> batch;
      uint64_t number = 0;
      {
        std::unique_lock lock(mutex_);
        written_or_stopped_.wait(lock, [&] { return stopped_ || read_ - written_ < most_ahead_; });
        if (stopped_) return;
        batch = ReadBatch(reader_, batch_lines_);
        if (batch.empty()) {
          stopped_ = true;
          written_or_stopped_.notify_all();
          return;
        }
        number = read_++;
      }
      std::string text = TransformBatch(transform_, batch);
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
  PieceReader reader_;
  std::ostream& out_;
  const size_t batch_lines_;
  const uint64_t most_ahead_;

  std::mutex mutex_;
  std::condition_variable written_or_stopped_;
  uint64_t read_ = 0;     // batches taken from the input
  uint64_t written_ = 0;  // batches written, all of them before any unwritten one
  std::map<uint64_t, std::string> done_;
  bool stopped_ = false;
};

}  // namespace

unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void TransformLines(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs,
                    size_t piece_bytes) {
  jobs = std::max(jobs, 1u);
  OrderedBatches batches(transform, in, out, jobs, piece_bytes);
  std::vector<std::jthread> helpers;
  for (unsigned j = 1; j < jobs; ++j) helpers.emplace_back([&] { batches.Work(); });
  batches.Work();
}

}  // namespace quenvar
