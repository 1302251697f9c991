// Prints the executable path and settings path it works out, after doing to
// its own file what the first argument says: "keep" it, "remove" it, or
// "replace" it by a new file of the same name, as a rebuild or an upgrade
// does while the program runs. The test runs copies of it.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "settings/settings_location.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "keep";
  const std::string self = quenvar::ExecutablePath();
  if (mode == "remove" || mode == "replace") {
    if (::unlink(self.c_str()) != 0) return 3;
  }
  if (mode == "replace") std::ofstream(self) << "a newer build\n";
  const std::string path = quenvar::ExecutablePath();
  std::cout << path << '\n' << quenvar::SettingsPathFor(path) << '\n';
  return 0;
}
