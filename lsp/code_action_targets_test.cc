#include "lsp/code_action_targets.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar::lsp {
namespace {

/// The plain reading of the rule: for a cursor, the word it is inside, then
/// a word that ends at it; for a range, every word sharing a byte with it.
std::vector<std::string> Model(const std::vector<Misspelling>& misspellings, size_t begin, size_t end) {
  std::vector<std::string> words;
  if (begin == end) {
    for (const Misspelling& m : misspellings) {
      for (size_t byte = m.offset; byte < m.offset + m.length; ++byte) {
        if (byte == begin) words.push_back(m.word);
      }
    }
    for (const Misspelling& m : misspellings) {
      if (m.offset + m.length == begin) words.push_back(m.word);
    }
    return words;
  }
  for (const Misspelling& m : misspellings) {
    bool shares = false;
    for (size_t byte = begin; byte < end; ++byte) shares = shares || (byte >= m.offset && byte < m.offset + m.length);
    if (shares) words.push_back(m.word);
  }
  return words;
}

std::vector<std::string> Words(const std::vector<Misspelling>& misspellings) {
  std::vector<std::string> words;
  for (const Misspelling& m : misspellings) words.push_back(m.word);
  return words;
}

// "a smple relase, smpleWrld": two words on a line, and two that touch.
const std::vector<Misspelling> kLine = {
    {2, 5, "smple", {}}, {8, 6, "relase", {}}, {16, 5, "smple", {}}, {21, 4, "Wrld", {}}};

TEST(CodeActionTargetsTest, OneWordAtACursorOrARange) {
  using Strings = std::vector<std::string>;
  EXPECT_EQ(Words(MisspellingsAt(kLine, 4, 4)), Strings{"smple"});
  EXPECT_EQ(Words(MisspellingsAt(kLine, 10, 10)), Strings{"relase"});
  EXPECT_EQ(Words(MisspellingsAt(kLine, 7, 7)), Strings{"smple"});  // just after it
  EXPECT_EQ(Words(MisspellingsAt(kLine, 0, 0)), Strings{});
  EXPECT_EQ(Words(MisspellingsAt(kLine, 21, 21)), (Strings{"Wrld", "smple"}));  // the one it is in first
  EXPECT_EQ(Words(MisspellingsAt(kLine, 16, 21)), Strings{"smple"});            // a touching range is not overlap
  EXPECT_EQ(Words(MisspellingsAt(kLine, 0, 30)), (Strings{"smple", "relase", "smple", "Wrld"}));
}

TEST(CodeActionTargetsTest, EveryCursorAndRangeMatchTheModel) {
  for (size_t begin = 0; begin <= 27; ++begin) {
    for (size_t end = begin; end <= 27; ++end) {
      EXPECT_EQ(Words(MisspellingsAt(kLine, begin, end)), Model(kLine, begin, end)) << begin << "-" << end;
    }
  }
}

}  // namespace
}  // namespace quenvar::lsp
