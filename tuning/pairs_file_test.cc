/*
 * Checks how one pair line is parsed and how whole files of them are read. Parsing is tried alone
 * on a table of lines; the other tests write small files to a temporary folder, read them through
 * ReadPairFiles and compare pairs, malformed lines and the places recorded for them. The last test
 * expects an error in place of a result.
 */
#include "tuning/pairs_file.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

TEST(PairsFileTest, LineHoldsOnePairAroundOneTab) {
  const struct {
    const char* line;
    const char* misspelling;  // null: malformed
    const char* correct;
  } cases[] = {
      {"abilty\tability", "abilty", "ability"},
      {"  abilty \t ability\t", nullptr, nullptr},  // a second tab
      {" abilty \t ability ", "abilty", "ability"},
      {"aboutit\tabout it", "aboutit", "about it"},
      {"abilty ability", nullptr, nullptr},
      {"abilty\t", nullptr, nullptr},
      {"\tability", nullptr, nullptr},
      {" \t ", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<WordPair> pair = ParsePairLine(c.line);
    ASSERT_EQ(pair.has_value(), c.misspelling != nullptr);
    // The assertion above has matched this against the table, so no pair here means the line was
    // expected to be malformed.
    if (!pair) continue;
    EXPECT_EQ(pair->misspelling, c.misspelling);
    EXPECT_EQ(pair->correct, c.correct);
  }
}

TEST(PairsFileTest, ReadsFilesInOrderPassingOverBlankLines) {
  test_support::TempDir folder;
  const std::string first = folder.WriteFile("a.tsv", "wrld\tworld\r\n\r\n  \nno pair\nhelo\thello");
  const std::string second = folder.WriteFile("b.tsv", "x\ty\tz\nhlep\thelp\n");
  const PairsRead read = ReadPairFiles({first, second});

  ASSERT_EQ(read.pairs.size(), 3u);
  EXPECT_EQ(read.pairs[0].correct, "world");
  EXPECT_EQ(read.pairs[1].where.ToString(), first + ":5");
  EXPECT_EQ(read.pairs[2].misspelling, "hlep");
  EXPECT_EQ(read.pairs[2].where.ToString(), second + ":2");
  ASSERT_EQ(read.malformed.size(), 2u);
  EXPECT_EQ(read.malformed[0].ToString(), first + ":4");
  EXPECT_EQ(read.malformed[1].ToString(), second + ":1");
}

TEST(PairsFileTest, ANulMakesItsLineMalformedAndTheRestIsStillRead) {
  // Cut there as a word file is, the rest of the file went unread and unsaid.
  test_support::TempDir folder;
  // The length is given because a plain literal would stop at the NUL: 8 + 13 + 10 bytes make 31.
  const std::string file = folder.WriteFile("a.tsv", std::string("teh\tthe\nbi\0nary\tjunk\nwrod\tword\n", 31));
  const PairsRead read = ReadPairFiles({file});
  ASSERT_EQ(read.pairs.size(), 2u);
  EXPECT_EQ(read.pairs[1].where.ToString(), file + ":3");
  ASSERT_EQ(read.malformed.size(), 1u);
  EXPECT_EQ(read.malformed[0].ToString(), file + ":2");
  EXPECT_FALSE(ParsePairLine(std::string("abi\0lty\tability", 15)).has_value());
}

TEST(PairsFileTest, UnreadableFileIsAnErrorNamingIt) {
  test_support::TempDir folder;
  const std::string missing = (folder.path() / "missing.tsv").string();
  try {
    // The readable file comes first, so the error must also surface after pairs have been read.
    ReadPairFiles({folder.WriteFile("ok.tsv", "a\tb\n"), missing});
    FAIL() << "no error";
  } catch (const PairsFileError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot read pairs file " + missing);
  }
}

}  // namespace
}  // namespace quenvar
