/*
 * Runs the command line against string streams in place of the standard ones and returns its
 * status with both captured texts.
 */
#include "testing/run_in_process.h"

#include <sstream>

#include "cli/run_quenvar.h"

namespace quenvar::test_support {

RunOutcome RunInProcess(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunQuenvar(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace quenvar::test_support
