#include "engine/file_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

TEST(FileBytesTest, ReadsEveryByteOfALargeFile) {
  // More than one read's worth, with NUL, CR and high bytes kept as they are.
  const test_support::TempDir folder;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  EXPECT_EQ(ReadWholeFile(folder.WriteFile("big.bin", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(folder.WriteFile("empty.txt", "")), "");
}

TEST(FileBytesTest, AFolderCannotBeOpenedAsAFile) {
  const test_support::TempDir folder;
  EXPECT_THROW(ReadWholeFile(folder.path().string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
