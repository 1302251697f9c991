/*
 * Pins down how text is cut into lines, in a table of cases run through SplitWordFileLines, and
 * what loading a word file does to a dictionary that already holds words. The loading tests share
 * a fixture that starts with three entries: a failed load must leave them as they were, a
 * successful one must replace them all.
 */
#include "engine/word_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using namespace std::string_view_literals;

struct LinesCase {
  const char* name;
  // Texts holding a NUL carry the sv suffix: a view made from a plain literal stops at the first
  // NUL, so the rest would never reach the splitter.
  std::string_view text;
  std::vector<std::string_view> lines;
};

TEST(WordFileTest, CutsLinesByTheWordFileRules) {
  const LinesCase cases[] = {
      {"CR LF, LF and CR alone", "one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
      {"LF CR leaves an empty line", "one\n\rtwo", {"one", "", "two"}},
      {"CR CR leaves an empty line", "one\r\rtwo", {"one", "", "two"}},
      {"a NUL ends the text", "one\0two\nthree"sv, {"one"}},
      {"a NUL first hides everything", "\0one\n"sv, {}},
      {"a line end at the end adds no line", "one\r\n", {"one"}},
      {"a lone CR at the end adds no line", "one\r", {"one"}},
      {"a last line without line end counts", "one\ntwo", {"one", "two"}},
      {"empty text", "", {}},
      {"empty lines are entries", "\n\r\n\n", {"", "", ""}},
      {"nothing is trimmed", " pear \t\n\x01x\x7f", {" pear \t", "\x01x\x7f"}},
      {"byte-order mark stays in the first line", "\xef\xbb\xbfone\ntwo", {"\xef\xbb\xbfone", "two"}},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(SplitWordFileLines(c.text), c.lines) << c.name;
  }
}

class WordFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { dictionary_.LoadWordsFromText("Hello\nhelp\nworld\n"); }

  /// The message of the FileOpenError that loading `name` throws.
  std::string LoadError(const std::string& name) {
    try {
      dictionary_.LoadWords(name);
    } catch (const FileOpenError& error) {
      return error.what();
    }
    // Matches none of the expected messages, so a load that wrongly succeeds fails the calling
    // test.
    return "no error";
  }

  // Asks the list, both letter look-ups and the recognizer, since a load that failed halfway could
  // alter one and leave the others.
  void ExpectUnchanged() const {
    EXPECT_EQ(dictionary_.AllWords(), (std::vector<std::string>{"Hello", "help", "world"}));
    EXPECT_EQ(dictionary_.FirstLetterWords('H'), (std::vector<std::string_view>{"Hello", "help"}));
    EXPECT_EQ(dictionary_.LastLetterWords('D'), (std::vector<std::string_view>{"world"}));
    EXPECT_EQ(dictionary_.RecognizeWord("helo", WeightSet{}), "Hello");
  }

  test_support::TempDir folder_;
  QuenvarClass dictionary_;
};

TEST_F(WordFileLoadTest, MissingFileThrowsWithTheNameAsPassed) {
  // The name is echoed as passed, not normalized.
  const std::string name = folder_.path().string() + "/sub/../QuenvarWrds.txt";
  EXPECT_EQ(LoadError(name), "Cannot open file " + name);
  ExpectUnchanged();
  EXPECT_EQ(LoadError(""), "Cannot open file ");
  ExpectUnchanged();
}

TEST_F(WordFileLoadTest, DirectoryThrows) {
  const std::string name = folder_.path().string();
  EXPECT_EQ(LoadError(name), "Cannot open file " + name + ": it is a folder, not a regular file");
  ExpectUnchanged();
}

TEST_F(WordFileLoadTest, LoadAfterFailureWorks) {
  const std::string name = (folder_.path() / "QuenvarWrds.txt").string();
  EXPECT_EQ(LoadError(name), "Cannot open file " + name);
  // Uses the very name that just failed. The entries come back in list order, HELLO before WORLD,
  // not in file order.
  folder_.WriteFile("QuenvarWrds.txt", "WORLD\r\nHELLO\r\n");
  dictionary_.LoadWords(name);
  EXPECT_EQ(dictionary_.AllWords(), (std::vector<std::string>{"HELLO", "WORLD"}));
}

TEST_F(WordFileLoadTest, SecondLoadReplacesEverything) {
  dictionary_.LoadWords(folder_.WriteFile("other.txt", "Banana\n"));
  EXPECT_EQ(dictionary_.AllWords(), (std::vector<std::string>{"Banana"}));
  EXPECT_EQ(dictionary_.ProfileOf(0).LetterTotal, 6);
  // Banana is the one entry, so only B has a first-letter word and only A a last-letter word;
  // leftovers of the fixture's list would show under H or W, or under O, P or D.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const bool b = letter == 'B';
    const bool a = letter == 'A';
    EXPECT_EQ(dictionary_.FirstLetterWords(letter).size(), b ? 1u : 0u) << letter;
    EXPECT_EQ(dictionary_.LastLetterWords(letter).size(), a ? 1u : 0u) << letter;
  }
  // With Hello gone, helo comes back as given instead of corrected.
  EXPECT_EQ(dictionary_.RecognizeWord("helo", WeightSet{}), "helo");
  EXPECT_EQ(dictionary_.RecognizeWord("hello", WeightSet{}), "hello");
}

}  // namespace
}  // namespace quenvar
