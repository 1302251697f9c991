#include "engine/file_bytes.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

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

TEST(FileBytesTest, ReadsAPipeToItsEnd) {
  // A word list given as `<(sort words.txt)` is a pipe: no size to read into
  // at once, and it comes in many reads of whatever the writer has written.
  const test_support::TempDir folder;
  const std::string fifo = (folder.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 13 % 256);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    for (size_t at = 0; at < bytes.size(); at += 1000) out << bytes.substr(at, 1000) << std::flush;
  });
  const std::string read = ReadWholeFile(fifo);
  writer.join();
  EXPECT_EQ(read.size(), bytes.size());
  EXPECT_TRUE(read == bytes);
}

TEST(FileBytesTest, AFolderCannotBeOpenedAsAFile) {
  const test_support::TempDir folder;
  EXPECT_THROW(ReadWholeFile(folder.path().string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
