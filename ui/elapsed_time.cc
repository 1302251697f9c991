#include "ui/elapsed_time.h"

namespace quenvar {

namespace {

constexpr uint64_t kMillisecondsPerDay = 86'400'000;

}  // namespace

std::string ElapsedTimeText(int64_t milliseconds) {
  // Negated as unsigned so that even the most negative span has a size.
  const uint64_t size = milliseconds < 0 ? 0 - static_cast<uint64_t>(milliseconds)
                                         : static_cast<uint64_t>(milliseconds);
  const uint64_t ms = size % kMillisecondsPerDay;
  const uint64_t hours = ms / 3'600'000;
  const uint64_t minutes = (ms / 60'000) % 60;
  const uint64_t seconds = (ms % 60'000) / 1000;
  const uint64_t rest = ms % 1000;
  return std::to_string(hours) + ':' + std::to_string(minutes) + ':' +
         std::to_string(seconds) + ':' + std::to_string(rest);
}

}  // namespace quenvar
