// quenvar given files that are no plain files: named pipes, devices and huge
// sparse files, for each kind of file it reads. A file it must hold whole is
// refused by name before it takes the memory; a pipe named on purpose is read
// as a stream, opened once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

class HostileFilesTest : public ::testing::Test {
 protected:
  HostileFilesTest() {
    words_ = folder_.WriteFile("words.txt", "hello\nworld\nthe\ncat\n");
    text_ = folder_.WriteFile("a.txt", "teh cat\n");
    sparse_ = folder_.WriteFile("sparse.txt", "");
    EXPECT_EQ(::truncate(sparse_.c_str(), off_t{5} << 30), 0);
  }

  /// Lets a writer that quenvar never met finish, so that a failing case
  /// fails instead of waiting for good.
  ~HostileFilesTest() override {
    std::vector<int> readers;
    for (const std::string& fifo : fifos_) readers.push_back(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    writers_.clear();
    for (const int reader : readers) ::close(reader);
  }

  /// A named pipe that a writer fills with `text` and closes, as fast as it
  /// can once quenvar opens it.
  std::string PipeOf(const std::string& name, const std::string& text) {
    const std::string fifo = (folder_.path() / name).string();
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fifos_.push_back(fifo);
    writers_.emplace_back([fifo, text] { std::ofstream(fifo, std::ios::binary) << text; });
    return fifo;
  }

  test_support::TempDir folder_;
  std::string words_;
  std::string text_;
  std::string sparse_;
  std::vector<std::string> fifos_;
  std::vector<std::jthread> writers_;
};

TEST_F(HostileFilesTest, ANamedPipeAsInputIsOpenedOnceAndReadWhole) {
  // Opened once to check it and again to read it, the pipe lost what a
  // quick writer sent, and the second open waited for a writer for good.
  const RunOutcome outcome = RunInProcess({"correct", "--as-window", "--words", words_, PipeOf("input", "teh cat\nwrld\n")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "TEH cat\nWRLD\n");
}

TEST_F(HostileFilesTest, APipeNamedForTheWordListIsReadAsAStream) {
  const RunOutcome outcome =
      RunInProcess({"correct", "--as-window", "--words", PipeOf("words", "the\ncat\n"), "--no-index-cache", text_});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "TEH cat\n");
}

TEST_F(HostileFilesTest, APipeNamedForTheSettingsIsReadOnce) {
  // Read once to check it and again for each section, the pipe gave its
  // weights to the first read only: `weights` printed the defaults, and
  // `correct` waited for good on a second open.
  const std::string settings = "[Weights]\nMinimumScore=300\nWrongLetter=150\n\n[Ranking]\nCapitals=1234\n";
  const std::string file = folder_.WriteFile("tuned.INI", settings);
  const RunOutcome from_file = RunInProcess({"weights", "--settings", file});
  const RunOutcome from_pipe = RunInProcess({"weights", "--settings", PipeOf("weights", settings)});
  EXPECT_EQ(from_pipe.status, 0) << from_pipe.err;
  EXPECT_EQ(from_pipe.out, from_file.out);
  EXPECT_NE(from_pipe.out.find("MinimumScore=300\n"), std::string::npos) << from_pipe.out;
  EXPECT_NE(from_pipe.out.find("Capitals=1234\n"), std::string::npos) << from_pipe.out;
  for (const char* order : {"score", "best"}) {
    SCOPED_TRACE(order);
    const std::vector<std::string> args = {"correct", "--ranking", order, "--words", words_, "--settings"};
    std::vector<std::string> with_file = args, with_pipe = args;
    with_file.insert(with_file.end(), {file, text_});
    with_pipe.insert(with_pipe.end(), {PipeOf(std::string("correct-") + order, settings), text_});
    const RunOutcome corrected = RunInProcess(with_pipe);
    EXPECT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_EQ(corrected.out, RunInProcess(with_file).out);
  }
}

TEST_F(HostileFilesTest, EndlessOrHugeFilesAreRefusedByNameBeforeTheyTakeTheMemory) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"correct", "--words", "/dev/zero", text_},
       "quenvar: Cannot open file /dev/zero: it holds more than 100 MiB, the most a word list may hold\n"},
      {{"correct", "--words", sparse_, text_},
       "quenvar: Cannot open file " + sparse_ + ": it holds more than 100 MiB, the most a word list may hold\n"},
      {{"correct", "--words", words_, "--settings", "/dev/zero", text_},
       "quenvar: cannot read settings file /dev/zero: it holds more than 4 MiB, the most a settings file may "
       "hold\n"},
      {{"weights", "--settings", sparse_},
       "quenvar: cannot read settings file " + sparse_ + ": it holds more than 4 MiB, the most a settings file "
       "may hold\n"},
      {{"evaluate", "--words", words_, "/dev/zero"},
       "quenvar: cannot read pairs file /dev/zero: it holds more than 256 MiB, the most a pairs file may hold\n"},
      {{"evaluate", "--words", words_, sparse_},
       "quenvar: cannot read pairs file " + sparse_ + ": it holds more than 256 MiB, the most a pairs file may "
       "hold\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const RunOutcome outcome = RunInProcess(c.args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(HostileFilesTest, RankingDataThatIsNoFileIsLeftOutWithAWarning) {
  // The ranking is worth having, never worth failing for: as for a missing file.
  const std::string fifo = (folder_.path() / "never").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer ever comes
  const RunOutcome outcome = RunInProcess(
      {"suggest", "--words", words_, "--frequencies", sparse_, "--never-suggest", fifo, text_});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "teh\tthe\n");
  EXPECT_EQ(outcome.err,
            "quenvar: warning: Cannot open file " + sparse_ +
                ": it holds more than 100 MiB, the most a frequency file may hold: suggestions ranked without "
                "frequencies\n"
                "quenvar: warning: Cannot open file " + fifo +
                ": it is a named pipe, not a regular file: every entry may be suggested\n");
}

}  // namespace
}  // namespace quenvar
