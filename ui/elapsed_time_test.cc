#include "ui/elapsed_time.h"

#include <gtest/gtest.h>

namespace quenvar {
namespace {

TEST(ElapsedTimeTextTest, SplitsIntoHoursMinutesSecondsMilliseconds) {
  constexpr int64_t kHour = 3'600'000;
  const struct {
    int64_t milliseconds;
    const char* text;
  } cases[] = {
      {0, "0:0:0:0"},
      {1250, "0:0:1:250"},
      {125007, "0:2:5:7"},
      {kHour, "1:0:0:0"},
      {25 * kHour, "1:0:0:0"},            // whole days drop out
      {24 * kHour - 1, "23:59:59:999"},
      {-1250, "0:0:1:250"},               // the sign drops out
      {INT64_MIN, "7:12:55:808"},         // the largest size there is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedTimeText(c.milliseconds), c.text) << c.milliseconds;
  }
}

}  // namespace
}  // namespace quenvar
