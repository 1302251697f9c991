#include "engine/index_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/candidate_index.h"
#include "engine/quenvar.h"
#include "testing/misspellings.h"
#include "testing/shipped_list.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::ReadText;
using test_support::TempDir;

/// The bytes per item of each array of a dictionary's index file, in order:
/// entry offsets and lengths, profiles, the candidate index's bucket counts
/// and columns, the exact table.
constexpr std::array<size_t, 13> kItemBytes = {4, 4, sizeof(ApproximizerClass), 4, 4, 1, 1, 4, 1,
                                               1, 4, 4, 4};

/// An index file cut into its arrays, so that a test can change one and
/// seal the file again with a checksum that fits.
struct IndexImage {
  IndexFileKey key;
  std::vector<std::string> arrays;

  static IndexImage Of(const std::string& bytes) {
    IndexImage image;
    size_t at = 8;  // past the magic number
    const auto take = [&](void* to, size_t size) {
      if (at + size > bytes.size()) throw std::runtime_error("short index file");
      std::memcpy(to, bytes.data() + at, size);
      at += size;
    };
    take(&image.key.layout, 8);
    take(&image.key.list_bytes, 8);
    take(&image.key.list_hash, 8);
    for (size_t item_bytes : kItemBytes) {
      uint64_t count = 0;
      take(&count, 8);
      std::string& array = image.arrays.emplace_back(count * item_bytes, '\0');
      take(array.data(), array.size());
    }
    return image;
  }

  void Write(const std::string& path) const {
    IndexFileWriter file(path, key);
    for (size_t a = 0; a < arrays.size(); ++a) {
      switch (kItemBytes[a]) {
        case 1: file.Add(std::span(arrays[a])); break;
        case 4: file.Add(Items<uint32_t>(arrays[a])); break;
        default: file.Add(Items<std::array<char, sizeof(ApproximizerClass)>>(arrays[a])); break;
      }
    }
    ASSERT_TRUE(file.Commit());
  }

  template <class T>
  static std::vector<T> Items(const std::string& bytes) {
    std::vector<T> items(bytes.size() / sizeof(T));
    std::memcpy(items.data(), bytes.data(), bytes.size());
    return items;
  }

  uint32_t Get(size_t array, size_t item) const {
    uint32_t value;
    std::memcpy(&value, arrays[array].data() + 4 * item, 4);
    return value;
  }
  void Set(size_t array, size_t item, uint32_t value) {
    std::memcpy(arrays[array].data() + 4 * item, &value, 4);
  }
};

enum Array { kStarts = 0, kLengths = 1, kBucketCounts = 3, kSlots = 4, kLetterCounts = 8, kExact = 12 };

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

/// Checks that `loaded` answers as `built` does: the same entries, and the
/// same ranked suggestions under weights that prune much, little and
/// differently.
void ExpectSameAnswers(const QuenvarClass& loaded, const QuenvarClass& built) {
  ASSERT_EQ(loaded.WordCount(), built.WordCount());
  for (size_t w = 0; w < built.WordCount(); w += 97) ASSERT_EQ(loaded.Word(w), built.Word(w));
  std::vector<std::string> words = test_support::MakeMisspellings(built, 150, 11);
  for (const std::string& entry : test_support::PickEntries(built, 20, 12)) words.push_back(entry);
  words.push_back("QUENVARUNKNOWNWORD");
  for (const WeightSet& weights : {WeightSet{}, test_support::TunedLikeWeights(),
                                   test_support::WeakPruningWeights()}) {
    for (const std::string& word : words) {
      ASSERT_EQ(loaded.Suggest(word, 8, weights), built.Suggest(word, 8, weights)) << word;
      ASSERT_EQ(loaded.RecognizeWord(word, weights), built.RecognizeWord(word, weights)) << word;
    }
  }
}

class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = test_support::ShippedWordListPath();
    index_ = (folder_.path() / "list.index").string();
    built_.LoadWords(list_);
    QuenvarClass writer;
    writer.LoadWords(list_, index_);
    pristine_ = ReadText(index_);
    ASSERT_FALSE(pristine_.empty());
  }

  /// Loads the list through the index file as it now stands; true when the
  /// file was read, false when it was passed over and written afresh.
  bool LoadThroughIndex(QuenvarClass& dictionary) {
    const ino_t before = InodeOf(index_);
    dictionary.LoadWords(list_, index_);
    if (InodeOf(index_) == before) return true;
    EXPECT_EQ(ReadText(index_), pristine_) << "the index written afresh differs";
    return false;
  }

  TempDir folder_;
  std::string list_;
  std::string index_;
  QuenvarClass built_;
  std::string pristine_;
};

TEST_F(IndexFileTest, ReadDictionaryAnswersAsBuiltOne) {
  QuenvarClass loaded;
  ASSERT_TRUE(LoadThroughIndex(loaded));
  ExpectSameAnswers(loaded, built_);
  // Each kernel reads the same arrays.
  for (const NamedScanKernel& kernel : AvailableScanKernels()) {
    QuenvarClass with_kernel(kernel);
    ASSERT_TRUE(LoadThroughIndex(with_kernel)) << kernel.name;
    EXPECT_EQ(with_kernel.Suggest("RECIEVE", 5, WeightSet{}), built_.Suggest("RECIEVE", 5, WeightSet{}))
        << kernel.name;
  }
}

/// `bytes` with the byte at `at` changed.
std::string ChangedAt(std::string bytes, size_t at) {
  bytes.at(at) ^= 4;
  return bytes;
}

TEST_F(IndexFileTest, DamagedFilesArePassedOverAndRewritten) {
  const std::string& good = pristine_;
  // Any byte of a profile is a sound value: only the checksum can tell.
  const IndexImage image = IndexImage::Of(good);
  const size_t profiles_end = 32 + 3 * 8 + image.arrays[0].size() + image.arrays[1].size() +
                              image.arrays[2].size();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 32)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"checksum cut short", good.substr(0, good.size() - 1)},
      {"a byte after the checksum", good + '\0'},
      {"another magic number", std::string(1, static_cast<char>(good[0] ^ 1)) + good.substr(1)},
      {"a byte changed in the columns", ChangedAt(good, good.size() / 2)},
      {"the last byte of the profiles changed", ChangedAt(good, profiles_end - 1)},
      {"a byte changed in the checksum", ChangedAt(good, good.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(index_, std::ios::binary) << c.bytes;
    QuenvarClass loaded;
    EXPECT_FALSE(LoadThroughIndex(loaded));
    ExpectSameAnswers(loaded, built_);
  }
}

TEST_F(IndexFileTest, IndexOfAnotherListIsPassedOver) {
  std::string changed = ReadText(list_);
  const size_t letter = changed.find("\nbanana\n") + 3;
  ASSERT_LT(letter, changed.size());
  changed[letter] = 'm';  // bamana: the same length, so only the key tells
  const struct {
    const char* name;
    std::string text;
  } lists[] = {{"one letter changed", changed}, {"a short list", "APPLE\nBANANA\nCHERRY\n"}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    std::ofstream(index_, std::ios::binary) << pristine_;
    const std::string other = folder_.WriteFile("other.txt", list.text);
    QuenvarClass plain;
    plain.LoadWords(other);
    const ino_t before = InodeOf(index_);
    QuenvarClass loaded;
    loaded.LoadWords(other, index_);
    EXPECT_NE(InodeOf(index_), before) << "the index of the other list is written";
    ExpectSameAnswers(loaded, plain);
  }
}

/// Files whose every array has the length expected and whose checksum
/// fits, but whose values no build makes: each must be passed over, or the
/// search would read outside its arrays or never end.
TEST_F(IndexFileTest, ForgedValuesArePassedOver) {
  const IndexImage image = IndexImage::Of(pristine_);
  const uint32_t entries = static_cast<uint32_t>(built_.WordCount());
  const uint32_t text_bytes = static_cast<uint32_t>(image.key.list_bytes);
  const struct {
    const char* name;
    std::function<void(IndexImage&)> forge;
  } cases[] = {
      {"an entry reaching past the text",
       [&](IndexImage& i) { i.Set(kStarts, entries - 1, text_bytes - i.Get(kLengths, entries - 1) + 1); }},
      {"an entry longer than the text", [&](IndexImage& i) { i.Set(kLengths, 0, text_bytes + 1); }},
      {"a slot naming no entry", [&](IndexImage& i) { i.Set(kSlots, 0, entries); }},
      {"bucket counts that wrap around",
       [&](IndexImage& i) {
         // Two buckets of length 0 (no place columns) whose counts sum to
         // the old ones modulo 2^32: the columns keep their lengths.
         i.Set(kBucketCounts, 0, i.Get(kBucketCounts, 0) + 16);
         i.Set(kBucketCounts, CandidateIndex::kLongLength + 1,
               i.Get(kBucketCounts, CandidateIndex::kLongLength + 1) - 16);
       }},
      {"an exact-table slot naming no entry",
       [&](IndexImage& i) {
         // A taken slot keeps its hash bits, so that looking its word up
         // reaches it, but names one entry past the last.
         const uint32_t index_mask = (uint32_t{1} << std::bit_width(entries)) - 1;
         for (size_t s = 0;; ++s) {
           const uint32_t value = i.Get(kExact, s);
           if (value != UINT32_MAX) return i.Set(kExact, s, (value & ~index_mask) | entries);
         }
       }},
      {"no free exact-table slot",
       [&](IndexImage& i) {
         for (size_t s = 0; s < i.arrays[kExact].size() / 4; ++s) {
           if (i.Get(kExact, s) == UINT32_MAX) i.Set(kExact, s, 0);
         }
       }},
      {"a column one item short", [&](IndexImage& i) { i.arrays[kLetterCounts].pop_back(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IndexImage forged = image;
    c.forge(forged);
    forged.Write(index_);
    QuenvarClass loaded;
    ASSERT_FALSE(LoadThroughIndex(loaded));
    ExpectSameAnswers(loaded, built_);
  }
  // The image itself, sealed again, is read: the forgeries alone are refused.
  image.Write(index_);
  QuenvarClass loaded;
  EXPECT_TRUE(LoadThroughIndex(loaded));
}

TEST_F(IndexFileTest, UnwritablePlaceStillLoads) {
  std::filesystem::create_directory(folder_.path() / "in the way");
  for (const char* place : {"missing/list.index", "in the way"}) {
    SCOPED_TRACE(place);
    QuenvarClass loaded;
    loaded.LoadWords(list_, (folder_.path() / place).string());
    ExpectSameAnswers(loaded, built_);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "in the way"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "missing"));
    // Only the index of SetUp and the folder: no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              2);
  }
}

}  // namespace
}  // namespace quenvar
