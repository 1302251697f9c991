/*
 * Draws over a single terminal line: each Update must pass two time checks before it writes, and
 * the destructor wipes the line only if something was drawn.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace quenvar {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr size_t kBarWidth = 30;

}  // namespace

bool IsTerminal(const std::ostream& stream) {
  return stream.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) == 1;
}

ProgressBar::ProgressBar(std::ostream& out, bool enabled, std::string unit, size_t total)
    : out_(out), enabled_(enabled), unit_(std::move(unit)), total_(total) {}

ProgressBar::~ProgressBar() {
  if (drawn_) out_ << "\r\033[K" << std::flush;
}

void ProgressBar::Update(size_t done) {
  if (!enabled_ || total_ == 0) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kQuietStart || now - last_draw_ < kRedrawEvery) return;
  last_draw_ = now;
  drawn_ = true;
  // Capping keeps filled within kBarWidth; beyond it the unsigned subtraction below would wrap.
  // With 50 of 200 done, filled is 50 * 30 / 200 = 7 and 25% is shown.
  done = std::min(done, total_);
  const size_t filled = done * kBarWidth / total_;
  out_ << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] "
       << done * 100 / total_ << "% " << done << '/' << total_ << ' ' << unit_ << std::flush;
}

}  // namespace quenvar
