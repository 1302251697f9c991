/*
 * Checks the error texts as plain functions, without showing a box. A table takes ErrorBoxText
 * across the boundary at '.', and a second test passes exception objects to ErrorMessage and
 * chains the two functions as the display does.
 */
#include "ui/kit/error_display.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace quenvar {
namespace {

TEST(ErrorBoxTextTest, AppendsAFullStopAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* text;
  } cases[] = {
      {"Cannot open file QuenvarWrds.txt", "Cannot open file QuenvarWrds.txt."},
      {"Unable to write to /x/QuenvarDemo.INI", "Unable to write to /x/QuenvarDemo.INI."},
      {"Done.", "Done."},
      {"Hi!", "Hi!"},
      {"a,", "a,"},
      {"a-", "a-"},
      {"trailing ", "trailing "},
      {"path/", "path/."},    // '/' comes right after '.'
      {"caf\xc3\xa9", "caf\xc3\xa9."},  // bytes above 127 count as high
      {"", ""},
  };
  for (const auto& c : cases) {
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the streamed message tells
    // which case failed.
    EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
  }
}

TEST(ErrorMessageTest, AFailedAllocationReadsOutOfMemory) {
  EXPECT_EQ(ErrorMessage(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(ErrorMessage(std::bad_array_new_length()), "Out of memory");
  // The full stop comes from ErrorBoxText alone; ErrorMessage returns the bare words.
  EXPECT_EQ(ErrorBoxText(ErrorMessage(std::bad_alloc())), "Out of memory.");
  EXPECT_EQ(ErrorMessage(std::runtime_error("Cannot open file QuenvarWrds.txt")),
            "Cannot open file QuenvarWrds.txt");
}

}  // namespace
}  // namespace quenvar
