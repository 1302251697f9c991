// quenvar learn, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/context_learning.h"
#include "engine/context_model.h"
#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

TEST(LearnCommandTest, LearnsFilesAndStandardInputInOrder) {
  test_support::TempDir folder;
  const std::string first = folder.WriteFile("a.txt", "The cat sat.\nThe dog sat\n");
  const std::string second = folder.WriteFile("b.txt", "a cat! a dog");
  const std::string model_file = (folder.path() / "my.model").string();
  // Standard input is named between the two files, so its line has to be learned third.
  const RunOutcome outcome = RunInProcess({"learn", first, "-", second, "--out", model_file}, "the end\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The sentences have 3, 3, 2, 2 and 2 words, 12 in all, and the different ones are the, cat,
  // sat, dog, end and a. The 13 pairs equal 7 inside sentences plus 2 different sentence starts
  // and 4 different sentence ends.
  EXPECT_EQ(outcome.out,
            "learned 12 words in 5 sentences: 6 different words, 13 word pairs\n"
            "written to " + model_file + " (" + std::to_string(std::filesystem::file_size(model_file)) +
                " bytes)\n");
  // A learner fed the same lines directly must give the tables read back from the file, which
  // covers both the reading order and the trip through the file format.
  ContextLearner learner;
  for (const char* line : {"The cat sat.", "The dog sat", "the end", "a cat! a dog"}) learner.AddLine(line);
  EXPECT_EQ(ContextModel::Read(model_file).Tables(), learner.Tables());
}

TEST(LearnCommandTest, FilesThatCannotBeReadOrWrittenAreFileErrors) {
  test_support::TempDir folder;
  const std::string text = folder.WriteFile("a.txt", "words\n");
  const std::string missing = (folder.path() / "none.txt").string();
  // The parent folder does not exist, so the write fails although the input is readable.
  const std::string unwritable = (folder.path() / "no folder" / "my.model").string();
  const struct {
    std::vector<std::string> args;
    int status;
    // Left empty where the message is not compared, as for the missing --out, which the parser
    // reports with status 2.
    std::string err;
  } cases[] = {
      {{"learn", missing, "--out", (folder.path() / "x.model").string()}, 1, "quenvar: cannot open input file " + missing + "\n"},
      {{"learn", text, "--out", unwritable}, 1, "quenvar: Unable to write to " + unwritable + "\n"},
      {{"learn", text}, 2, ""},
  };
  for (const auto& c : cases) {
    const RunOutcome outcome = RunInProcess(c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    if (!c.err.empty()) {
      EXPECT_EQ(outcome.err, c.err);
    }
  }
  // The missing input is found before the output is touched, so no model file is left behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.model"));
}

}  // namespace
}  // namespace quenvar
