#include "engine/never_suggest.h"

#include <gtest/gtest.h>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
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

}  // namespace
}  // namespace quenvar
