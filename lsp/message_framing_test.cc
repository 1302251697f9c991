/*
 * Feeds literal byte strings to the framing functions and checks the kind, body and problem of the
 * frames that come out. Most tests go through ReadAll, whose result includes the closing kEnd
 * frame, so two messages give three frames. The test of oversized messages calls ReadFrame itself,
 * because SkipBody has to run between two reads.
 */
#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quenvar::lsp {
namespace {

// This never calls SkipBody, so it suits only input without an oversized frame: the body of one
// would be read as header lines.
std::vector<Frame> ReadAll(const std::string& bytes) {
  std::istringstream in(bytes);
  std::vector<Frame> frames;
  for (;;) {
    Frame frame = ReadFrame(in);
    frames.push_back(frame);
    if (frame.kind == Frame::Kind::kEnd) return frames;
  }
}

TEST(MessageFramingTest, ReadsMessagesInTurn) {
  // The second header follows the first body with no line end between, which works only if exactly
  // 2 bytes were taken. Its length line also differs in case, lacks the blank after the colon and
  // comes after an unrelated header.
  const auto frames = ReadAll("Content-Length: 2\r\n\r\n{}Content-Type: x\r\ncontent-length:3\r\n\r\n[1]");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].body, "{}");
  EXPECT_EQ(frames[1].body, "[1]");
  EXPECT_EQ(frames[2].kind, Frame::Kind::kEnd);
  // An empty problem tells an end between messages from one that cuts a message off.
  EXPECT_TRUE(frames[2].problem.empty());
}

TEST(MessageFramingTest, AcceptsBareLineFeeds) {
  const auto frames = ReadAll("Content-Length: 2\n\n{}");
  EXPECT_EQ(frames[0].kind, Frame::Kind::kMessage);
  EXPECT_EQ(frames[0].body, "{}");
}

TEST(MessageFramingTest, SkipsHeaderBlocksWithoutAValidLength) {
  // The last value does not fit size_t, so it counts as malformed, not as oversized.
  for (const std::string header : {"Content-Type: x\r\n\r\n", "Content-Length: -5\r\n\r\n",
                                   "Content-Length: 12abc\r\n\r\n", "garbage line\r\n\r\n",
                                   "Content-Length:\r\n\r\n", "Content-Length: 99999999999999999999999\r\n\r\n"}) {
    const auto frames = ReadAll(header + "Content-Length: 2\r\n\r\n{}");
    ASSERT_EQ(frames.size(), 3u) << header;
    EXPECT_EQ(frames[0].kind, Frame::Kind::kMalformed) << header;
    EXPECT_EQ(frames[1].body, "{}") << header;
  }
}

TEST(MessageFramingTest, ALengthBeyondTheDataEndsTheStreamWithAProblem) {
  for (const std::string length : {"3", "1000000"}) {  // one byte short, and far beyond
    const auto frames = ReadAll("Content-Length: " + length + "\r\n\r\n{}");
    ASSERT_EQ(frames.size(), 1u) << length;
    EXPECT_EQ(frames[0].kind, Frame::Kind::kEnd) << length;
    EXPECT_NE(frames[0].problem.find("ended"), std::string::npos) << length;
  }
}

TEST(MessageFramingTest, AMessageOverTheLimitIsToldAtOnceThenSkipped) {
  // Told before a byte of the body is read, so that the log says at once
  // why the server takes no message for a while (or ever, for 2^63 bytes).
  for (const std::string& length : {std::to_string(kMaxMessageBytes + 1), std::string("9223372036854775808"),
                                   std::string("18446744073709551615")}) {
    const std::string header = "Content-Length: " + length + "\r\n\r\n";
    std::istringstream in(header + "{\"jsonrpc\":");
    const Frame frame = ReadFrame(in);
    EXPECT_EQ(frame.kind, Frame::Kind::kOversized) << length;
    EXPECT_NE(frame.problem.find(length + " bytes, over the limit"), std::string::npos) << frame.problem;
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(header.size()));
    // Only 11 bytes follow the header, so the skip runs out of input.
    EXPECT_NE(SkipBody(in, frame.length).find("ended"), std::string::npos);
  }
  // Here the whole body is present, so the skip must stop exactly where the next header starts.
  const std::string body(kMaxMessageBytes + 1, ' ');
  std::istringstream in("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
                        "Content-Length: 2\r\n\r\n{}");
  const Frame frame = ReadFrame(in);
  ASSERT_EQ(frame.kind, Frame::Kind::kOversized);
  EXPECT_EQ(SkipBody(in, frame.length), "");
  EXPECT_EQ(ReadFrame(in).body, "{}");
  // The largest message taken is read whole.
  const std::string largest(kMaxMessageBytes, ' ');
  EXPECT_EQ(ReadAll("Content-Length: " + std::to_string(largest.size()) + "\r\n\r\n" + largest)[0].body.size(),
            kMaxMessageBytes);
}

TEST(MessageFramingTest, WritesTheLengthInBytes) {
  std::ostringstream out;
  WriteFrame(out, "{\"a\":\"\xC3\xA9\"}");
  // The accented letter takes two bytes in UTF-8: 6 bytes before it, 2 for it and 2 after make 10,
  // where counting characters would give 9.
  EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"\xC3\xA9\"}");
  EXPECT_EQ(ReadAll(out.str())[0].body, "{\"a\":\"\xC3\xA9\"}");
}

}  // namespace
}  // namespace quenvar::lsp
