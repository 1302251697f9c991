// quenvar correct on input no one would type: a 100 MB line, a million
// lines, control bytes and bytes above 127. The input is made while it is
// streamed through a pipe and the output is checked as it comes, so neither
// is held whole in the test.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/child_process.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

/// Gives the next piece of a stream, or the empty string at its end.
using Producer = std::function<std::string()>;

/// What a streamed run of quenvar left.
struct StreamResult {
  int exit_status = -1;
  bool output_as_expected = false;
  size_t output_bytes = 0;
};

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written <= 0) return;  // the child is gone; its status will tell
    data.remove_prefix(static_cast<size_t>(written));
  }
}

/// Runs quenvar `args` in `folder` with `input` on its standard input, and
/// compares its standard output with `expected` piece by piece.
StreamResult StreamThroughQuenvar(const std::vector<std::string>& args, const std::string& folder,
                                  const Producer& input, const Producer& expected) {
  int to_child[2];
  int from_child[2];
  if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) return {};
  test_support::ProgramStart start;
  start.program = QUENVAR_BINARY;
  start.args = args;
  start.working_dir = folder;
  start.standard_input = to_child[0];
  start.standard_output = from_child[1];
  const pid_t child = test_support::StartProgram(start);
  ::close(to_child[0]);
  ::close(from_child[1]);
  std::thread writer([&] {
    for (std::string piece = input(); !piece.empty(); piece = input()) WriteAll(to_child[1], piece);
    ::close(to_child[1]);
  });

  StreamResult result;
  result.output_as_expected = true;
  std::string want;  // expected bytes not yet met
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from_child[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    const std::string_view piece(buffer.data(), static_cast<size_t>(got));
    result.output_bytes += piece.size();
    while (want.size() < piece.size()) {
      const std::string more = expected();
      if (more.empty()) break;
      want += more;
    }
    if (!want.starts_with(piece)) result.output_as_expected = false;
    want.erase(0, std::min(want.size(), piece.size()));
  }
  if (!want.empty() || !expected().empty()) result.output_as_expected = false;
  ::close(from_child[0]);
  writer.join();
  const test_support::ChildOutcome outcome = test_support::WaitForChild(child);
  if (outcome.signal == 0) result.exit_status = outcome.exit_code;
  return result;
}

/// `count` copies of `piece`, then the end.
Producer Repeat(std::string piece, size_t count) {
  return [piece = std::move(piece), count]() mutable {
    if (count == 0) return std::string();
    --count;
    return piece;
  };
}

/// The pieces of `first`, then those of `second`.
Producer Then(Producer first, Producer second) {
  return [first = std::move(first), second = std::move(second), done = false]() mutable {
    if (!done) {
      std::string piece = first();
      if (!piece.empty()) return piece;
      done = true;
    }
    return second();
  };
}

Producer Once(std::string piece) { return Repeat(std::move(piece), 1); }

class HostileInputTest : public testing::Test {
 protected:
  void SetUp() override { folder_.WriteFile("words.txt", "Hello\nhelp\nworld\n"); }

  StreamResult Correct(const Producer& input, const Producer& expected) const {
    return StreamThroughQuenvar({"correct", "--as-window", "--words", "words.txt"}, folder_.path().string(), input,
                                expected);
  }

  test_support::TempDir folder_;
};

TEST_F(HostileInputTest, HundredMegabyteLineWithoutLineBreak) {
  // 100 blocks of 1 MiB, each a word to correct in a sea of bytes that are
  // no letters; the last line has no line break.
  std::string junk;
  for (size_t i = 0; junk.size() < (1 << 20) - 4; ++i) {
    const char bytes[] = "\x01\x02\x1f\x7f\x80\xe9\xff 0123456789,;!\t\r";
    junk += bytes[i % (sizeof bytes - 1)];
  }
  const StreamResult result =
      Correct(Repeat("helo" + junk, 100), Then(Repeat("Hello ", 99), Once("Hello\n")));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.output_as_expected) << result.output_bytes << " bytes out";
}

TEST_F(HostileInputTest, MillionShortLines) {
  std::string block;
  std::string expected;
  for (int i = 0; i < 999; ++i) {
    block += "hello, WORLD\r\n";
    expected += "Hello world\n";
  }
  block += "helo wrld\n";
  expected += "Hello WRLD\n";
  const StreamResult result = Correct(Repeat(block, 1000), Repeat(expected, 1000));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.output_as_expected) << result.output_bytes << " bytes out";
}

TEST_F(HostileInputTest, LinesOfControlBytesAndHighBytesGiveEmptyLines) {
  std::string controls;
  for (int b = 0; b < 32; ++b) {
    if (b != '\n') controls += static_cast<char>(b);
  }
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  const StreamResult result =
      Correct(Repeat(controls + "\n" + high + "\n" + controls + "x" + high + "\r\n", 10000),
              Repeat("\n\nX\n", 10000));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.output_as_expected) << result.output_bytes << " bytes out";
}

}  // namespace
}  // namespace quenvar
