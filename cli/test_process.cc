/*
 * Runs a program through fork and exec with its three standard streams tied to files in a fresh
 * temporary folder. The input is written before the fork, the outputs are read after the wait, and
 * the folder is then removed.
 */
#include "cli/test_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quenvar {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// In the child: redirects `fd` to `path`, or dies.
void Redirect(int fd, const fs::path& path, int flags) {
  const int file = ::open(path.c_str(), flags, 0600);
  // 127 is the shell's status for a command that could not be run. _exit skips the exit handlers
  // and buffers inherited from the parent.
  if (file < 0 || ::dup2(file, fd) < 0) ::_exit(127);
  ::close(file);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::string& working_dir) {
  // Standard streams go through files, so a child can write any amount
  // without waiting for the parent to read.
  std::string pattern = fs::temp_directory_path() / "quenvar_process_XXXXXX";
  // mkdtemp fills in the X's within `pattern` itself; on failure the default result, with status
  // -1, is returned.
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path streams = pattern;
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // child opens it.
  std::ofstream(streams / "in", std::ios::binary) << input;

  // The array borrows the characters of `program` and `args` and needs the closing null pointer
  // for execv.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    Redirect(STDIN_FILENO, streams / "in", O_RDONLY);
    Redirect(STDOUT_FILENO, streams / "out", O_WRONLY | O_CREAT | O_TRUNC);
    Redirect(STDERR_FILENO, streams / "err", O_WRONLY | O_CREAT | O_TRUNC);
    // Comes before execv, so a relative `program` is looked up from `working_dir`.
    if (::chdir(working_dir.c_str()) != 0) ::_exit(127);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ProcessResult result;
  int status = 0;
  // A failed fork or a child ended by a signal leaves the status at -1.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  }
  result.out = ReadFile(streams / "out");
  result.err = ReadFile(streams / "err");
  std::error_code ignored;
  fs::remove_all(streams, ignored);
  return result;
}

}  // namespace quenvar
