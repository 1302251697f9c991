// The QuenvarDemo program as a whole: a copy of it started in a scratch
// folder, asked to end the way the system asks at logout, keeps its weights.
#include <signal.h>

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

/// True once process `pid` catches `signal_number`: from then on the signal
/// asks the program to end rather than ending it.
bool Catches(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigCgt:")) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal_number - 1)) & 1;
    }
  }
  return false;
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
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!Catches(pid, c.signal_number) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(::kill(pid, c.signal_number), 0);
    const test_support::ChildOutcome outcome = test_support::WaitForChild(pid, 60s);

    EXPECT_TRUE(outcome.Exited(0)) << outcome.Describe();
    const std::string settings = test_support::ReadText(scratch.path() / "QuenvarDemo.INI");
    EXPECT_NE(settings.find(c.right_length_after), std::string::npos) << settings;
    EXPECT_NE(settings.find("MinLengthRatio=80\n"), std::string::npos) << settings;
  }
}

}  // namespace
}  // namespace quenvar
