/*
 * Runs the file readers on real files, folders, pipes and devices, made in a temporary folder or
 * taken from /dev. Most cases go through ReadWholeFile, which opens the path, checks its type and
 * size on the open descriptor and only then reads. Refusals are compared as whole messages, so a
 * change of wording in the reader has to be made here too.
 */
#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

// One MiB holds the 200,000 and 300,000 byte samples below, yet is small enough to be filled and
// passed quickly.
constexpr FileKind kSmall{"small file", 1 * kMebibyte};

/// The message of the FileOpenError that reading `name` throws, or "read".
std::string Refusal(const std::string& name, const FileKind& kind = kSmall,
                    NonRegular non_regular = NonRegular::kRefuse) {
  // "read" cannot be mistaken for a refusal, as those messages start with "Cannot open file". An
  // exception of another type is not caught and fails the test.
  try {
    ReadWholeFile(name, kind, non_regular);
    return "read";
  } catch (const FileOpenError& error) {
    return error.what();
  }
}

TEST(FileBytesTest, ReadsEveryByteOfALargeFile) {
  // More than one read's worth, with NUL, CR and high bytes kept as they are.
  const test_support::TempDir folder;
  std::string bytes;
  // 7 is odd, so i * 7 % 256 passes through all 256 byte values in every 256 steps.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
  EXPECT_EQ(ReadWholeFile(folder.WriteFile("big.bin", bytes), kSmall), bytes);
  EXPECT_EQ(ReadWholeFile(folder.WriteFile("empty.txt", ""), kSmall), "");
}

TEST(FileBytesTest, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  const test_support::TempDir folder;
  const std::string at_limit = folder.WriteFile("at.txt", std::string(kSmall.max_bytes, 'a'));
  EXPECT_EQ(ReadWholeFile(at_limit, kSmall).size(), kSmall.max_bytes);
  // The size check refuses only what is greater than the limit: 1,048,576 bytes pass, 1,048,577 do
  // not.
  const std::string over = folder.WriteFile("over.txt", std::string(kSmall.max_bytes + 1, 'a'));
  EXPECT_EQ(Refusal(over), "Cannot open file " + over + ": it holds more than 1 MiB, the most a small file may hold");
}

TEST(FileBytesTest, AHugeSparseFileIsRefusedBeforeAnyOfItIsRead) {
  // Five gigabytes that take no disk: read, they would take the memory.
  const test_support::TempDir folder;
  const std::string sparse = folder.WriteFile("sparse.txt", "");
  // The shift is done in off_t because 5 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{5} << 30), 0);
  EXPECT_EQ(Refusal(sparse, kWordListFile),
            "Cannot open file " + sparse + ": it holds more than 100 MiB, the most a word list may hold");
}

TEST(FileBytesTest, WhatIsNoRegularFileIsRefusedAndNamed) {
  const test_support::TempDir folder;
  const std::string fifo = (folder.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {folder.path().string(), "a folder"},
      // No writer ever comes: opening must not wait for one.
      {fifo, "a named pipe"},
      {"/dev/zero", "a device"},
      {"/dev/null", "a device"},
  };
  for (const auto& [name, what] : cases) {
    EXPECT_EQ(Refusal(name), "Cannot open file " + name + ": it is " + what + ", not a regular file");
  }
  // Taking streams admits pipes and character devices only, so a folder is still refused.
  EXPECT_EQ(Refusal(folder.path().string(), kSmall, NonRegular::kStream),
            "Cannot open file " + folder.path().string() + ": it is a folder, not a regular file");
}

TEST(FileBytesTest, AFileThatCannotBeOpenedKeepsTheShortMessage) {
  const test_support::TempDir folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  EXPECT_EQ(Refusal(missing), "Cannot open file " + missing);
  // The check above has shown that this call throws; here the parts of the error are read one by
  // one.
  try {
    ReadWholeFile(missing, kSmall);
  } catch (const FileOpenError& error) {
    EXPECT_EQ(error.file(), missing);
    EXPECT_EQ(error.reason(), "");
    EXPECT_EQ(error.ReasonSuffix(), "");
  }
}

TEST(FileBytesTest, AStreamIsReadToItsEndWhereStreamsAreTaken) {
  // A word list given as `<(sort words.txt)` is a pipe: no size to read into
  // at once, and it comes in many reads of whatever the writer has written.
  const test_support::TempDir folder;
  const std::string fifo = (folder.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 13 % 256);
  // The writer needs its own thread: opening a pipe blocks until the other end is open, so a
  // single thread would wait forever. The reader's buffer starts at 65,536 bytes and doubles three
  // times, to 524,288, to hold the 300,000.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    for (size_t at = 0; at < bytes.size(); at += 1000) out << bytes.substr(at, 1000) << std::flush;
  });
  const std::string read = ReadWholeFile(fifo, kSmall, NonRegular::kStream);
  // The join must come before the thread object and the strings it refers to are destroyed.
  writer.join();
  EXPECT_EQ(read.size(), bytes.size());
  // A plain truth check keeps a mismatch from printing both long strings.
  EXPECT_TRUE(read == bytes);
}

TEST(FileBytesTest, AnEndlessStreamStopsAtTheLimit) {
  // With no size to check beforehand, the limit acts during reading: the buffer doubles up to
  // 1,048,576 bytes, then grows by a single byte, and filling that one raises the error.
  EXPECT_EQ(Refusal("/dev/zero", kSmall, NonRegular::kStream),
            "Cannot open file /dev/zero: it holds more than 1 MiB, the most a small file may hold");
  EXPECT_EQ(ReadWholeFile("/dev/null", kSmall, NonRegular::kStream), "");
}

TEST(FileBytesTest, OpensOnceAndTellsTheSize) {
  const test_support::TempDir folder;
  OpenedFile opened = OpenForReading(folder.WriteFile("a.txt", "abc"), kSmall);
  EXPECT_TRUE(opened.regular);
  EXPECT_EQ(opened.size, 3u);
  char bytes[4] = {};
  // Opening reads nothing, so the descriptor still stands at the first byte; four bytes are asked
  // for and the three present come back.
  EXPECT_EQ(::read(opened.descriptor.get(), bytes, sizeof bytes), 3);
  EXPECT_FALSE(OpenForReading("/dev/null", kSmall, NonRegular::kStream).regular);
}

}  // namespace
}  // namespace quenvar
