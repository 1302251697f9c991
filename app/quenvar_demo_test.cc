// The QuenvarDemo program as a whole: a copy of it started in a scratch
// folder, asked to end the way the system asks at logout, keeps its weights.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testing/child_process.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Starts `program` offscreen in `folder`, its current directory.
pid_t StartOffscreen(const fs::path& program, const fs::path& folder) {
  return test_support::StartProgram(
      {program.string(), {}, folder.string(), {"QT_QPA_PLATFORM=offscreen"}});
}

/// True when the signal mask `field` ("SigCgt:", "SigIgn:") of process
/// `pid` holds `signal_number`.
bool InMask(pid_t pid, const std::string& field, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      const unsigned long long mask = std::stoull(line.substr(field.size()), nullptr, 16);
      return (mask >> (signal_number - 1)) & 1;
    }
  }
  return false;
}

/// True once process `pid` catches `signal_number`: from then on the signal
/// asks the program to end rather than ending it.
bool Catches(pid_t pid, int signal_number) { return InMask(pid, "SigCgt:", signal_number); }

/// Waits up to a minute for process `pid` to catch `signal_number`.
bool WaitUntilCaught(pid_t pid, int signal_number) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!Catches(pid, signal_number)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

/// True when process `pid` has not ended; a child that has is reaped.
bool StillRunning(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

TEST(QuenvarDemoTest, TermOrHupClosesTheWindowWhichWritesTheWeightsAndExitsNormally) {
  const struct {
    int signal_number;
    const char* settings_before;  // null: no file
    const char* right_length_after;
  } cases[] = {
      {SIGTERM, nullptr, "RightLength=10\n"},
      {SIGHUP, nullptr, "RightLength=10\n"},
      {SIGTERM, "[Weights]\nRightLength=7\n", "RightLength=7\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal_number) + (c.settings_before ? " with a file" : ""));
    test_support::TempDir scratch;
    const fs::path program = scratch.path() / "QuenvarDemo";
    fs::copy_file(QUENVAR_DEMO_BINARY, program);
    scratch.WriteFile("QuenvarWrds.txt", "hello\nworld\n");
    if (c.settings_before) scratch.WriteFile("QuenvarDemo.INI", c.settings_before);

    const pid_t pid = StartOffscreen(program, scratch.path());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilCaught(pid, c.signal_number));
    ASSERT_EQ(::kill(pid, c.signal_number), 0);
    const test_support::ChildOutcome outcome = test_support::WaitForChild(pid, 60s);

    EXPECT_TRUE(outcome.Exited(0)) << outcome.Describe();
    const std::string settings = test_support::ReadText(scratch.path() / "QuenvarDemo.INI");
    EXPECT_NE(settings.find(c.right_length_after), std::string::npos) << settings;
    EXPECT_NE(settings.find("MinLengthRatio=80\n"), std::string::npos) << settings;
  }
}

TEST(QuenvarDemoTest, TermWithASettingsFileThatCannotBeWrittenSaysSoAndEnds) {
  // A box then would wait for a user who has logged off. And a named pipe
  // for a settings file must neither hold the start up nor be replaced.
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    test_support::TempDir scratch;
    const fs::path program = scratch.path() / "QuenvarDemo";
    fs::copy_file(QUENVAR_DEMO_BINARY, program);
    scratch.WriteFile("QuenvarWrds.txt", "hello\nworld\n");
    const fs::path settings = scratch.path() / "QuenvarDemo.INI";
    if (pipe) {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    } else {
      fs::create_directory(settings);
    }
    const std::string errors = (scratch.path() / "stderr.txt").string();
    const int error_file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(error_file, 0);
    const pid_t pid = test_support::StartProgram(
        {program.string(), {}, scratch.path().string(), {"QT_QPA_PLATFORM=offscreen"}, -1, -1, error_file});
    ::close(error_file);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilCaught(pid, SIGTERM));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const test_support::ChildOutcome outcome = test_support::WaitForChild(pid, 60s);

    EXPECT_TRUE(outcome.Exited(0)) << outcome.Describe();
    EXPECT_NE(test_support::ReadText(errors).find("Quenvar Demo: Unable to write to " + settings.string() + "."),
              std::string::npos)
        << test_support::ReadText(errors);
    EXPECT_EQ(fs::is_fifo(settings), pipe);
  }
}

// `nohup QuenvarDemo &` starts it with SIGHUP ignored: the terminal going
// must leave it running, while SIGTERM still closes it as before.
TEST(QuenvarDemoTest, HupIgnoredAtTheStartStaysIgnored) {
  test_support::TempDir scratch;
  const fs::path program = scratch.path() / "QuenvarDemo";
  fs::copy_file(QUENVAR_DEMO_BINARY, program);
  scratch.WriteFile("QuenvarWrds.txt", "hello\nworld\n");

  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &before);
  const pid_t pid = StartOffscreen(program, scratch.path());
  ::sigaction(SIGHUP, &before, nullptr);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilCaught(pid, SIGTERM));

  EXPECT_TRUE(InMask(pid, "SigIgn:", SIGHUP));
  EXPECT_FALSE(Catches(pid, SIGHUP));
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  std::this_thread::sleep_for(500ms);
  const bool survived = StillRunning(pid);
  EXPECT_TRUE(survived) << "SIGHUP ended it";
  if (!survived) return;
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_TRUE(test_support::WaitForChild(pid, 60s).Exited(0));
  EXPECT_TRUE(fs::exists(scratch.path() / "QuenvarDemo.INI"));
}

}  // namespace
}  // namespace quenvar
