/*
 * Checks how KEY=VALUE text turns into weights, by calling the functions directly without a
 * command line. Bad text must surface as a CliError with the usage status, and EffectiveWeights
 * must raise it before it opens the settings file.
 */
#include "cli/weight_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "cli/cli_error.h"

namespace quenvar {
namespace {

TEST(WeightOptionsTest, AssignmentTakesAnExactKeyAndIntegerText) {
  // Hex digits fill all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is one past the
  // int32_t maximum and refused. Text is split at the first equals sign, so "7=8" becomes the
  // value and fails.
  const struct {
    const char* assignment;
    std::optional<int32_t> right_length;  // none: a usage error
  } cases[] = {
      // The value is integer text, as IntegerTextTest settles it.
      {"RightLength=7", 7},
      {"RightLength=$FFFFFFFF", -1},
      {"RightLength=2147483648", std::nullopt},
      {"RightLength=", std::nullopt},
      {"RightLength=7=8", std::nullopt},
      {"RightLength", std::nullopt},
      {"rightlength=7", std::nullopt},
      {" RightLength=7", std::nullopt},
      {"=7", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    if (c.right_length) {
      // Comparing whole sets also shows that no other weight moved.
      WeightSet expected;
      expected.RightLength = *c.right_length;
      EXPECT_EQ(ApplyAssignment(c.assignment, WeightSet{}), expected);
    } else {
      try {
        (void)ApplyAssignment(c.assignment, WeightSet{});
        ADD_FAILURE() << "accepted";
      } catch (const CliError& error) {
        EXPECT_EQ(error.Status(), ExitStatus::kUsageError);
      }
    }
  }
}

TEST(WeightOptionsTest, EveryWeightCanBeSetByItsName) {
  WeightSet weights;
  // Each weight gets its own number, and all are read back only after the last is set, so a name
  // tied to the wrong member shows up.
  int32_t value = 1000;
  for (const WeightField& field : kWeightFields) {
    weights = ApplyAssignment(std::string(field.name) + "=" + std::to_string(value++), weights);
  }
  value = 1000;
  for (const WeightField& field : kWeightFields) EXPECT_EQ(weights.*field.member, value++);
}

TEST(WeightOptionsTest, BadAssignmentIsReportedBeforeTheSettingsFile) {
  // Both parts are bad, so the status tells which was checked first.
  const WeightOptions options{"/nonexistent/settings.ini", {"Bogus=1"}};
  try {
    EffectiveWeights(options);
    ADD_FAILURE() << "accepted";
  } catch (const CliError& error) {
    EXPECT_EQ(error.Status(), ExitStatus::kUsageError);
  }
}

}  // namespace
}  // namespace quenvar
