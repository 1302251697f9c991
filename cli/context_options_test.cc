// quenvar correct with and without a context model, run in-process.
#include "cli/context_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context_learning.h"
#include "engine/context_model_file.h"
#include "engine/testing/context_world.h"
#include "speller/shipped_files.h"
#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

/// The context world's word list, frequencies and model in files.
class ContextOptionsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a test gets its own files and may add to the
  // folder without touching the others.
  ContextOptionsTest() {
    std::string words, frequencies;
    // Each word goes to both files under the same index: alone on its line in one, followed by a
    // tab and its frequency in the other.
    for (size_t i = 0; i < world_.dictionary.WordCount(); ++i) {
      words += std::string(world_.dictionary.Word(i)) + "\n";
      frequencies += std::string(world_.dictionary.Word(i)) + "\t" + std::to_string(world_.data.frequencies.Of(i)) + "\n";
    }
    words_ = folder_.WriteFile("words.txt", words);
    frequencies_ = folder_.WriteFile("words.freq", frequencies);
    model_ = folder_.WriteFile("world.model", ContextFileBytes(world_.model.Tables()));
  }

  RunOutcome Correct(const std::vector<std::string>& extra, const std::string& input) const {
    std::vector<std::string> args = {"correct", "--words", words_, "--frequencies", frequencies_,
                                     "--never-suggest", folder_.WriteFile("never.txt", ""), "--ranking", "best"};
    // The test's own arguments go last; the fixed ones name the list, the frequencies and the
    // ranking, so that runs differ just in context options and input.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunInProcess(args, input);
  }

  const test_support::ContextWorld world_;
  const test_support::TempDir folder_;
  std::string words_, frequencies_, model_;
};

TEST_F(ContextOptionsTest, TheModelChosenDecidesByTheNeighbours) {
  // Both 'form' and 'op' are words of the list, so a correction of each word alone keeps them; the
  // neighbours must show that 'from' and 'of' were meant.
  const std::string typed = "I want to go form here\nthe foot op the stair\n";
  const RunOutcome in_context = Correct({"--context", model_}, typed);
  EXPECT_EQ(in_context.status, 0) << in_context.err;
  EXPECT_EQ(in_context.out, "I want to go from here\nthe foot of the stair\n");
  EXPECT_EQ(in_context.err, "");
  const RunOutcome alone = Correct({"--no-context"}, typed);
  EXPECT_EQ(alone.out, "I want to go form here\nthe foot op the stair\n") << "listed words stay, each alone";
  EXPECT_EQ(alone.err, "");
}

TEST_F(ContextOptionsTest, AModelThatCannotBeReadGivesAWarningAndCorrectionWithoutContext) {
  const std::string damaged = folder_.WriteFile("damaged.model", "QUENVAR? no");
  const std::string missing = (folder_.path() / "none.model").string();
  const std::string typed = "teh foot op the stair\n";
  const RunOutcome alone = Correct({"--no-context"}, typed);
  // One file exists but holds no model, the other does not exist. Both must give status 0 and the
  // very output of --no-context, with the trouble told on standard error.
  for (const std::string& file : {damaged, missing}) {
    const RunOutcome outcome = Correct({"--context", file}, typed);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, alone.out);
    EXPECT_TRUE(outcome.err.starts_with("quenvar: warning: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(file), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with(": corrections chosen without context\n")) << outcome.err;
  }
  // The model is readable here, so status 2 comes from the clash of the two options, which
  // WantsContext throws as a usage error.
  const RunOutcome both = Correct({"--context", model_, "--no-context"}, typed);
  EXPECT_EQ(both.status, 2) << "one or the other";
}

TEST_F(ContextOptionsTest, TheShippedModelIsLookedForBesideTheWordList) {
  const std::string typed = "the foot op the stair\n";
  // The constructor saved the model as world.model, a name that is not looked for, so this run
  // finds none and its warning names the file it sought.
  const RunOutcome none_beside = Correct({}, typed);
  EXPECT_EQ(none_beside.out, "the foot op the stair\n");
  EXPECT_NE(none_beside.err.find(kContextModelFileName), std::string::npos) << none_beside.err;
  // words.txt lies in the same folder, so the model written under the shipped name is now beside
  // the word list and takes effect without an option.
  folder_.WriteFile(kContextModelFileName, ContextFileBytes(world_.model.Tables()));
  const RunOutcome beside = Correct({}, typed);
  EXPECT_EQ(beside.out, "the foot of the stair\n");
  EXPECT_EQ(beside.err, "");
}

}  // namespace
}  // namespace quenvar
