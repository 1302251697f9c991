/*
 * Checks how frequency text becomes one value per dictionary entry and how bad input is reported.
 * The tests share a five-entry dictionary; two parse text directly, the last goes through files on
 * disk.
 */
#include "engine/word_frequencies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

class WordFrequenciesTest : public ::testing::Test {
 protected:
  WordFrequenciesTest() { dictionary_.LoadWordsFromText("apple\nbanana\ncherry\ndate\nPAris\n"); }

  // `word` must be in the list, as the index found is used without a test.
  uint8_t Of(const WordFrequencies& frequencies, std::string_view word) const {
    return frequencies.Of(*dictionary_.IndexOf(word));
  }

  QuenvarClass dictionary_;
};

TEST_F(WordFrequenciesTest, ReadsEntriesInAnyOrderAndCase) {
  // cherry moves the walker past apple and banana, so APPLE, which sorts earlier, needs the exact
  // look-up; zebra runs the walker off the end, leaving banana and date to that look-up too.
  const WordFrequencies frequencies = WordFrequencies::FromText(
      dictionary_,
      "# a comment\n"
      "\n"
      "cherry\t3\r\n"
      "APPLE\t200\n"     // out of list order and in other letter case
      "paris\t255\n"
      "zebra\t9\n"       // not in the list: passed over
      "banana\t007\n"    // leading zeros
      "date\t1");        // no line end
  EXPECT_EQ(Of(frequencies, "apple"), 200);
  EXPECT_EQ(Of(frequencies, "banana"), 7);
  EXPECT_EQ(Of(frequencies, "cherry"), 3);
  EXPECT_EQ(Of(frequencies, "date"), 1);
  EXPECT_EQ(Of(frequencies, "Paris"), 255);
  EXPECT_EQ(frequencies.Of(1'000'000), 0);
  EXPECT_EQ(WordFrequencies().Of(0), 0);
}

TEST_F(WordFrequenciesTest, DamagedLinesAreReportedByNumber) {
  // "\t12" has a good number but an empty entry; 99999999999 overflows the parsed unsigned; " 12"
  // fails because from_chars skips no blanks.
  for (const char* bad : {"apple", "apple 12", "apple\t0", "apple\t256", "apple\t12x",
                          "apple\t-1", "apple\t", "\t12", "apple\t 12", "apple\t99999999999"}) {
    const std::string text = "banana\t4\n" + std::string(bad) + "\n";
    try {
      (void)WordFrequencies::FromText(dictionary_, text);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const FrequencyFileError& error) {
      EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
  }
  // The length 9 keeps the NUL, which a plain literal would lose, and drops the x. The line before
  // it is valid, so the NUL alone causes the error.
  EXPECT_THROW((void)WordFrequencies::FromText(dictionary_, std::string("apple\t4\n\0x", 9)),
               FrequencyFileError);
}

TEST_F(WordFrequenciesTest, AMissingFileIsAnError) {
  test_support::TempDir dir;
  EXPECT_THROW((void)WordFrequencies::Read(dictionary_, (dir.path() / "none.freq").string()),
               FrequencyFileError);
  const std::string damaged = dir.WriteFile("bad.freq", "apple\tlots\n");
  try {
    (void)WordFrequencies::Read(dictionary_, damaged);
    ADD_FAILURE() << "accepted a damaged file";
  } catch (const FrequencyFileError& error) {
    // Read puts the file name before the message that FromText throws.
    EXPECT_NE(std::string(error.what()).find(damaged), std::string::npos) << error.what();
  }
  const std::string good = dir.WriteFile("good.freq", "banana\t7\n");
  EXPECT_EQ(Of(WordFrequencies::Read(dictionary_, good), "banana"), 7);
}

}  // namespace
}  // namespace quenvar
