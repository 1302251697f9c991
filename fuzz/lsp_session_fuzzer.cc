// Byte streams to the language server: whatever arrives, the server never
// crashes, everything it writes is a well-framed JSON message, and the
// project's word file keeps every line it had.
//
// Input: one byte of options (bit 0: start with a proper initialize, so
// that the bytes after it reach the document handling), then the stream.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "fuzz/lsp_output.h"
#include "lsp/server_loop.h"
#include "testing/temp_dir.h"

namespace quenvar::fuzz {
namespace {

constexpr char kKeptWords[] = "# kept\nzeta\nalpha\n";

std::string Framed(const nlohmann::json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

/// The scratch workspace, its word list and the environment, made once.
const std::filesystem::path& Workspace() {
  static const std::filesystem::path workspace = [] {
    const std::filesystem::path root = ScratchFolder() / "project";
    std::filesystem::create_directories(root);
    WriteBytes(ScratchFolder() / "words.txt", "the\nsample\nsimple\ntext\nhello\nworld\nword\n");
    setenv("XDG_CONFIG_HOME", (ScratchFolder() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (ScratchFolder() / "cache").c_str(), 1);
    return root;
  }();
  return workspace;
}

std::string InitializePrefix() {
  const nlohmann::json initialize = {
      {"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
      {"params", {{"rootUri", "file://" + Workspace().string()},
                  {"initializationOptions", {{"wordList", (ScratchFolder() / "words.txt").string()}}}}}};
  return Framed(initialize) + Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", nlohmann::json::object()}});
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return -1;
  const std::filesystem::path word_file = Workspace() / ".quenvar-words";
  WriteBytes(word_file, kKeptWords);
  std::string stream = (bytes[0] & 1) ? InitializePrefix() : std::string();
  stream += AsText(bytes.subspan(1));
  const std::string context = "stream of " + std::to_string(stream.size()) + " bytes";

  std::istringstream in(stream);
  std::ostringstream out;
  std::ostringstream log;
  lsp::RunLanguageServer(in, out, log);

  SentMessages(out.str(), context);
  const std::string words = test_support::ReadText(word_file);
  if (!words.starts_with(kKeptWords)) Fail("the project's word file lost lines: " + words, context);
  return 0;
}

}  // namespace quenvar::fuzz
