/*
 * Runs the command line in-process, on odd arguments and on an output stream that refuses writes,
 * and checks the status and what reaches each stream.
 */
#include "cli/run_quenvar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "testing/run_in_process.h"

namespace quenvar {
namespace {

TEST(RunQuenvarTest, OddArgumentsGiveAUsageErrorHelpOrVersionAndNeverEndTheProcess) {
  // The last case gives its length to keep the trailing NUL; without it the string would end there
  // and be the plain subcommand name.
  const std::vector<std::vector<std::string>> cases = {
      {""},
      {"-"},
      {"--"},
      {"---"},
      {"="},
      {"--set"},
      {"weights", "--set="},
      {"weights", "--set", "=="},
      {"weights", "--settings"},
      {"weights", "--", "--help"},
      {"weights", "weights"},
      {"correct", "--words"},
      {"--help", "--version"},
      {"weights", "-h", "--bogus"},
      {std::string("weights\0", 8)},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const test_support::RunOutcome outcome = test_support::RunInProcess(args, "helo\n");
    // The table does not say which cases succeed. Each is held to the rule for its own status:
    // text on one stream and nothing on the other.
    if (outcome.status == 0) {
      EXPECT_EQ(outcome.err, "");
      EXPECT_NE(outcome.out, "");
    } else {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.out, "");
      EXPECT_TRUE(outcome.err.starts_with("quenvar: ")) << outcome.err;
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
  }
}

TEST(RunQuenvarTest, OutputThatCannotBeWrittenIsAFileError) {
  std::istringstream in;
  std::ostringstream out;
  // Set beforehand, badbit makes the final flush check in RunQuenvar fail although the command
  // itself is valid.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  EXPECT_EQ(RunQuenvar({"weights"}, in, out, err), 1);
  EXPECT_EQ(err.str(), "quenvar: cannot write to standard output\n");
}

}  // namespace
}  // namespace quenvar
