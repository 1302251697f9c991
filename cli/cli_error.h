// The errors that end a quenvar command, each with its exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace quenvar {

/// The exit statuses of quenvar.
enum class ExitStatus : int {
  kSuccess = 0,
  kFileError = 1,   // a file could not be opened, read or written
  kUsageError = 2,  // the command line is wrong
};

/// An error that ends the command: its message goes to standard error after
/// "quenvar: ", and the process exits with its status.
class CliError : public std::runtime_error {
 public:
  CliError(ExitStatus status, const std::string& message)
      : std::runtime_error(message), status_(status) {}

  /// A wrong command line.
  static CliError Usage(const std::string& message) {
    return CliError(ExitStatus::kUsageError, message);
  }
  /// A file that could not be opened, read or written.
  static CliError File(const std::string& message) {
    return CliError(ExitStatus::kFileError, message);
  }

  ExitStatus Status() const { return status_; }

 private:
  ExitStatus status_;
};

}  // namespace quenvar
