#include <iostream>
#include <string>
#include <vector>

#include "cli/run_quenvar.h"

int main(int argc, char** argv) {
  // Large buffered streams; no flush of the output before every read.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return quenvar::RunQuenvar(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                             std::cout, std::cerr);
}
