// Runs the quenvar command line in the test's own process.
#pragma once

#include <string>
#include <vector>

namespace quenvar::test_support {

/// What one in-process run left behind.
struct RunOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

/// RunQuenvar on `args` with `input` as standard input.
RunOutcome RunInProcess(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace quenvar::test_support
