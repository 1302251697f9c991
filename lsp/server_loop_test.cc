/*
 * Runs the whole server loop in memory: framed client messages go in through a string stream, and
 * what the server writes is split again with ReadFrame and parsed. One test covers how waiting
 * edits are gathered into a single check, the other the exit status after an orderly end.
 */
#include "lsp/server_loop.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "lsp/message_framing.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

std::string Framed(const json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<json> Messages(const std::string& output) {
  std::istringstream in(output);
  std::vector<json> messages;
  // Stops at the first frame that is not a message, so badly framed output shows up as missing
  // messages.
  for (Frame frame = ReadFrame(in); frame.kind == Frame::Kind::kMessage; frame = ReadFrame(in)) {
    messages.push_back(json::parse(frame.body));
  }
  return messages;
}

// The range is empty and at the very start, so each change inserts one "q" before the text.
json Change(int version) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params", {{"textDocument", {{"uri", "file:///a.txt"}, {"version", version}}},
                      {"contentChanges", {{{"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                      {"end", {{"line", 0}, {"character", 0}}}}},
                                           {"text", "q"}}}}}}};
}

TEST(ServerLoopTest, EditsThatArriveTogetherAreCheckedOnceAfterTheLast) {
  test_support::TempDir dir;
  const std::string words = dir.WriteFile("words.txt", "the\n");
  std::string input =
      Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
              {"params", {{"initializationOptions", {{"wordList", words}}}}}}) +
      Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
              {"params", {{"textDocument", {{"uri", "file:///a.txt"}, {"languageId", "plaintext"},
                                            {"version", 1}, {"text", "the"}}}}}});
  for (int version = 2; version <= 5; ++version) input += Framed(Change(version));
  // All the input is in the buffer from the start, so in_avail() stays above 0 until the last edit
  // is read. Only then does the loop call CheckPending, before it meets the end of the input.
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream log;
  // No wait function is passed, so if the server still holds its checks back, the loop forces them
  // at once.
  EXPECT_EQ(RunLanguageServer(in, out, log), 1);  // the input ends without shutdown

  std::vector<json> published;
  for (const json& message : Messages(out.str())) {
    // Replies have no "method", so the empty default keeps them out of the list.
    if (message.value("method", "") == "textDocument/publishDiagnostics") published.push_back(message["params"]);
  }
  ASSERT_EQ(published.size(), 1u) << out.str();
  EXPECT_EQ(published[0]["version"], 5);
  EXPECT_EQ(published[0]["diagnostics"][0]["data"]["word"], "qqqqthe");  // all four edits
}

TEST(ServerLoopTest, ShutdownThenExitEndsWithSuccess) {
  std::istringstream in(Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}}) +
                        Framed({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}) +
                        Framed({{"jsonrpc", "2.0"}, {"method", "exit"}}) + "trailing bytes never read");
  std::ostringstream out;
  std::ostringstream log;
  EXPECT_EQ(RunLanguageServer(in, out, log), 0);
  const std::vector<json> messages = Messages(out.str());
  // One reply each for initialize and shutdown; exit is a notification and gets none.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[1]["result"].is_null());
}

}  // namespace
}  // namespace quenvar::lsp
