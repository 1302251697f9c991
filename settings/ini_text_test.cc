/*
 * Runs tables of INI texts through IniText and compares the results exactly. Both tests ask for
 * RightLength in Weights, so the rows differ only in the text around that key. The first test
 * looks the key up with Find and tells an empty value from a missing one; the second edits with
 * Set, compares the whole text and then reads the new value back through Find.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenvar {
namespace {

using namespace std::string_literals;

TEST(IniTextTest, FindReadsTheFirstKeyOfTheNamedSections) {
  const struct {
    const char* name;
    // A std::string can hold the NUL row in full: its literals carry the s suffix, without which
    // they would end at the first \0.
    std::string text;
    std::optional<std::string> value;
  } cases[] = {
      {"plain", "[Weights]\nRightLength=7\n", "7"},
      {"blanks around names and value", "  [ weights ]  \r\n  rightlength  =  7 ;x \r\n", "7 ;x"},
      {"first duplicate", "[Weights]\nRightLength=1\nRIGHTLENGTH=2\n", "1"},
      {"sections of one name are one", "[Weights]\nA=1\n[Other]\nRightLength=3\n[WEIGHTS]\nRightLength=4\n", "4"},
      {"missing key", "[Weights]\nRightLetter=1\n", std::nullopt},
      {"missing section", "[Other]\nRightLength=1\n", std::nullopt},
      {"key before any section", "RightLength=1\n[Weights]\n", std::nullopt},
      {"comments", "[Weights]\n;RightLength=1\n# RightLength=2\nRightLength=3\n", "3"},
      {"empty value", "[Weights]\nRightLength=\nRightLength=5\n", ""},
      {"no ']' ends the name at the line end", "[Weights\r\nRightLength=6\r\n", "6"},
      {"no ']' swallows no line", "[Other\nRightLength=1\n[Weights]\nRightLength=2\n", "2"},
      {"byte-order mark", "\xEF\xBB\xBF[Weights]\nRightLength=8", "8"},
      {"byte-order mark inside", "[Weights]\n\xEF\xBB\xBFRightLength=1\nRightLength=2", "2"},
      {"CR alone ends lines", "[Weights]\rRightLength=9\r", "9"},
      {"NUL is an ordinary byte", "[Other]\n\0\n[Weights]\nRightLength=1\0 2\n"s, "1\0 2"s},
      {"second '=' belongs to the value", "[Weights]\nRightLength==1\n", "=1"},
  };
  for (const auto& c : cases) {
    // Find returns a view into the text this object owns, so the object needs a name and must
    // outlive `found`.
    const IniText ini(c.text);
    const std::optional<std::string_view> found = ini.Find("Weights", "RightLength");
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value) << c.name;
  }
}

// The rows pin down where a new line goes and which line end it takes. In the "CR alone" row the
// file's first line end is CR, but the new line copies the LF after A=1. With a CR it would merge
// with the blank line's LF into one CR LF, and the blank line would be gone.
TEST(IniTextTest, SetChangesOneLineAndKeepsEveryOtherByte) {
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"empty file", "", "[Weights]\nRightLength=7\n"},
      {"replaces the first key, keeps its line end",
       "[Other]\nRightLength = 1\n[weights]\r\n  rightlength = 2 \r\nRightLength=3\r\n",
       "[Other]\nRightLength = 1\n[weights]\r\nRightLength=7\r\nRightLength=3\r\n"},
      {"adds after the section's last line, in the file's line ends",
       "[Weights]\r\nA=1\r\n\r\n; next\r\n[Other]\r\nB=2\r\n",
       "[Weights]\r\nA=1\r\n\r\n; next\r\nRightLength=7\r\n[Other]\r\nB=2\r\n"},
      {"adds to the first section of the name",
       "[Weights]\nA=1\n\n[Other]\n[Weights]\nB=2\n",
       "[Weights]\nA=1\nRightLength=7\n\n[Other]\n[Weights]\nB=2\n"},
      {"ends the new line as the line before it",
       "[Weights]\r\nA=1\r\n[Other]\r\r\n", "[Weights]\r\nA=1\r\nRightLength=7\r\n[Other]\r\r\n"},
      {"a CR alone never joins the next LF",
       "T\rx=1\n[Weights]\nA=1\n\n", "T\rx=1\n[Weights]\nA=1\nRightLength=7\n\n"},
      {"ends a last line without line end", "[Weights]\nA=1", "[Weights]\nA=1\nRightLength=7\n"},
      {"header alone", "[Weights]", "[Weights]\nRightLength=7\n"},
      {"appends a missing section", "; note\n[Other]\nB=2", "; note\n[Other]\nB=2\n\n[Weights]\nRightLength=7\n"},
      {"a header without ']' swallows nothing",
       "[Other\nRightLength=1\n", "[Other\nRightLength=1\n\n[Weights]\nRightLength=7\n"},
  };
  for (const auto& c : cases) {
    // Set edits the text in place, so each row starts from a fresh object.
    IniText ini(c.before);
    ini.Set("Weights", "RightLength", "7");
    EXPECT_EQ(ini.Text(), c.after) << c.name;
    EXPECT_EQ(ini.Find("Weights", "RightLength"), "7") << c.name;
  }
}

}  // namespace
}  // namespace quenvar
