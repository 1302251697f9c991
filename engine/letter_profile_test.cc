/*
 * Checks which bytes a profile counts and how its counters wrap. Each row pairs a text with a
 * profile written out by hand, and the two are compared whole, so a stray count for a letter the
 * row does not list fails as well.
 */
#include "engine/letter_profile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace quenvar {
namespace {

// Letters left out of `counts` stay at zero. The letters must be capitals, since the index is
// their distance from 'A'.
ApproximizerClass Profile(int total, std::initializer_list<std::pair<char, int>> counts) {
  ApproximizerClass profile;
  profile.LetterTotal = static_cast<uint8_t>(total);
  for (const auto& [letter, count] : counts) {
    profile.LetterCounts[letter - 'A'] = static_cast<uint8_t>(count);
  }
  return profile;
}

struct ProfileCase {
  std::string text;
  ApproximizerClass profile;
};

TEST(ApproximizerTest, CountsLettersIgnoringCase) {
  const ProfileCase cases[] = {
      {"Hello, World!", Profile(10, {{'L', 3}, {'O', 2}, {'D', 1}, {'E', 1}, {'H', 1}, {'R', 1}, {'W', 1}})},
      {"it's", Profile(3, {{'I', 1}, {'T', 1}, {'S', 1}})},
      {"", Profile(0, {})},
      {"42 !!\x80\xe9\xff", Profile(0, {})},
      // The bytes next to A-Z and a-z are no letters.
      {"@`aZz[{", Profile(3, {{'A', 1}, {'Z', 2}})},
      {std::string("a\0b", 3), Profile(2, {{'A', 1}, {'B', 1}})},
  };
  for (const ProfileCase& c : cases) {
    EXPECT_EQ(MakeApproximizer(c.text), c.profile) << c.text;
  }
}

// 300 letters leave 300 - 256 = 44. In the last row only the total wraps, as 200 and 100 each fit
// a byte.
TEST(ApproximizerTest, CountsWrapAt256) {
  const ProfileCase cases[] = {
      {std::string(256, 'a'), Profile(0, {})},
      {std::string(257, 'A'), Profile(1, {{'A', 1}})},
      {std::string(300, 'A'), Profile(44, {{'A', 44}})},
      {std::string(200, 'A') + std::string(100, 'b'), Profile(44, {{'A', 200}, {'B', 100}})},
  };
  for (const ProfileCase& c : cases) {
    EXPECT_EQ(MakeApproximizer(c.text), c.profile) << c.text.size() << " bytes";
  }
}

}  // namespace
}  // namespace quenvar
