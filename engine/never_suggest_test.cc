#include "engine/never_suggest.h"

#include <gtest/gtest.h>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "testing/shipped_list.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

TEST(NeverSuggestListTest, MarksListedEntriesWhateverTheirCase) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("apple\nbanana\ncherry\nShits\n");
  const NeverSuggestList never = NeverSuggestList::FromText(
      dictionary, "# offensive\n\nshits\r\n  BANANA \nzebra\n");
  EXPECT_TRUE(never.Contains(*dictionary.IndexOf("Shits")));
  EXPECT_TRUE(never.Contains(*dictionary.IndexOf("banana")));
  EXPECT_FALSE(never.Contains(*dictionary.IndexOf("apple")));
  EXPECT_FALSE(never.Contains(*dictionary.IndexOf("cherry")));
  EXPECT_FALSE(never.Contains(1'000'000));
  EXPECT_FALSE(NeverSuggestList().Contains(0));
}

TEST(NeverSuggestListTest, AMissingFileIsAnError) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("apple\n");
  test_support::TempDir dir;
  EXPECT_THROW((void)NeverSuggestList::Read(dictionary, (dir.path() / "none.txt").string()),
               FileOpenError);
  const std::string file = dir.WriteFile("never.txt", "Apple\n");
  EXPECT_TRUE(NeverSuggestList::Read(dictionary, file).Contains(0));
}

TEST(NeverSuggestListTest, TheShippedListHoldsARatedWordWithItsForms) {
  const QuenvarClass dictionary = test_support::LoadShippedList();
  const NeverSuggestList never = NeverSuggestList::Read(dictionary, test_support::ShippedNeverSuggestPath());
  auto never_suggested = [&](const char* word) { return never.Contains(*dictionary.IndexOf(word)); };
  // "shits" is rated profane and "shit" only maybe: the stem goes with its forms.
  for (const char* word : {"shit", "shits", "shitting", "fuck", "fucks", "fucking"}) {
    EXPECT_TRUE(never_suggested(word)) << word;
  }
  // Words with an everyday sense stay, and forms the rating never named are
  // not guessed at ("spiced" is no form of a slur).
  for (const char* word : {"spit", "loser", "shag", "spiced", "assess", "cunning", "Cummings"}) {
    EXPECT_FALSE(never_suggested(word)) << word;
  }
}

}  // namespace
}  // namespace quenvar
