// A progress bar on standard error, for runs long enough to need one.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace quenvar {

/// True when `stream` writes to standard error and that is a terminal.
bool IsTerminal(const std::ostream& stream);

/// One line redrawn in place, at most ten times a second, and only once the
/// work has taken a second; erased when done. Silent when not `enabled`.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, bool enabled, std::string unit, size_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  /// Shows `done` of the total, if it is time to redraw.
  void Update(size_t done);

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& out_;
  const bool enabled_;
  const std::string unit_;
  const size_t total_;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point last_draw_{};
  bool drawn_ = false;
};

}  // namespace quenvar
