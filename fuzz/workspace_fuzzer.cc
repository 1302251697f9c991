// A whole workspace from a stranger, opened in the language server: its
// .quenvar.json, its .quenvar-words and a document, each any bytes, or a
// named pipe, a device or a link out of the workspace where a file should
// be. Whatever it holds, the server answers shutdown, writes only well-framed
// JSON, places every diagnostic where a literal reading of the document puts
// its word, writes nothing outside the workspace, and keeps every line of
// the project's word file.
//
// Input: one byte of options, then the settings file, the word file and the
// document, separated by the byte 0xFF (which no UTF-8 text holds):
//   bits 0-1  .quenvar.json:   0 or 1 the text, 2 a link to /dev/zero, 3 a named pipe
//   bits 2-3  .quenvar-words:  0 or 1 the text, 2 a link out of the workspace, 3 a named pipe
//   bits 4-5  the document's language: plaintext, markdown, cpp, python
//   bit 6     positions in UTF-8 rather than UTF-16
//   bit 7     an incremental edit, then a second check

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "fuzz/lsp_output.h"
#include "lsp/server_loop.h"
#include "testing/temp_dir.h"

namespace quenvar::fuzz {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kOutsideText[] = "alias ls='ls -F'\n";
constexpr const char* kLanguages[] = {"plaintext", "markdown", "cpp", "python"};

struct Places {
  fs::path root;
  fs::path words;
  fs::path outside;
  fs::path fifo;
};

/// The scratch folders and files every run shares, made once.
const Places& Scratch() {
  static const Places places = [] {
    Places made{ScratchFolder() / "workspace", ScratchFolder() / "words.txt", ScratchFolder() / "bashrc",
                ScratchFolder() / "fifo"};
    fs::create_directories(made.root);
    WriteBytes(made.words, "the\nsample\nsimple\ntext\nhello\nworld\nword\nwith\nis\na\nint\nreturn\n");
    if (::mkfifo(made.fifo.c_str(), 0600) != 0) Fail("cannot make the named pipe", made.fifo.string());
    setenv("XDG_CONFIG_HOME", (ScratchFolder() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (ScratchFolder() / "cache").c_str(), 1);
    return made;
  }();
  return places;
}

/// Puts at `path` the text, or a link to what the two option bits choose.
void Place(const fs::path& path, unsigned kind, std::string_view text, const fs::path& link_target) {
  std::error_code ignored;
  fs::remove(path, ignored);
  if (kind >= 2) {
    fs::create_symlink(kind == 3 ? Scratch().fifo : link_target, path);
  } else if (!text.empty() || kind == 1) {
    WriteBytes(path, text);
  }
}

std::string Framed(const json& message) {
  const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

json Request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
json Notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

/// The line and character of byte `offset` of `text`, counted the plain
/// way: LF, CR LF and a lone CR each end a line; characters in UTF-8 bytes
/// or UTF-16 units, a byte that leads no sequence counting as one.
std::pair<int64_t, int64_t> LiteralPosition(const std::string& text, size_t offset, bool utf8) {
  int64_t line = 0;
  int64_t character = 0;
  for (size_t i = 0; i < offset && i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      character = 0;
      ++i;
      continue;
    }
    const size_t length = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC0 && c <= 0xDF ? 2 : 1;
    const size_t taken = std::min(length, text.size() - i);
    character += utf8 ? static_cast<int64_t>(taken) : (length == 4 ? 2 : 1);
    i += taken;
  }
  return {line, character};
}

/// The document as the server holds it: what a JSON round trip makes of the
/// bytes (invalid UTF-8 replaced), with the edit applied where one was.
std::string AsSent(std::string_view bytes) {
  return json::parse(json(std::string(bytes)).dump(-1, ' ', false, json::error_handler_t::replace))
      .get<std::string>();
}

void CheckDiagnostics(const json& published, const std::string& text, bool utf8, const std::string& context) {
  for (const json& diagnostic : published["diagnostics"]) {
    if (!diagnostic.contains("data")) continue;  // "checking stopped here"
    const size_t offset = diagnostic["data"]["offset"].get<size_t>();
    const std::string word = diagnostic["data"]["word"].get<std::string>();
    if (text.compare(offset, word.size(), word) != 0) Fail("a diagnostic names a word not at its offset", context);
    const auto [line, character] = LiteralPosition(text, offset, utf8);
    const json& start = diagnostic["range"]["start"];
    if (start["line"] != line || start["character"] != character) {
      Fail("a diagnostic at " + start.dump() + " where the literal reading puts line " + std::to_string(line) +
               ", character " + std::to_string(character),
           context);
    }
  }
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return -1;
  const Places& places = Scratch();
  const unsigned options = bytes[0];
  const std::string_view rest = AsText(bytes.subspan(1));
  const size_t first_cut = std::min(rest.find('\xFF'), rest.size());
  const size_t second_cut = std::min(rest.find('\xFF', std::min(first_cut + 1, rest.size())), rest.size());
  const std::string_view settings = rest.substr(0, first_cut);
  const std::string_view words = rest.substr(std::min(first_cut + 1, rest.size()), second_cut - std::min(first_cut + 1, second_cut));
  const std::string_view document = rest.substr(std::min(second_cut + 1, rest.size()));
  const std::string context = "options " + std::to_string(options) + ", settings " + json(std::string(settings)).dump(
      -1, ' ', false, json::error_handler_t::replace);

  WriteBytes(places.outside, kOutsideText);
  Place(places.root / ".quenvar.json", options & 3, settings, "/dev/zero");
  Place(places.root / ".quenvar-words", (options >> 2) & 3, words, places.outside);
  const bool words_are_text = ((options >> 2) & 3) < 2 && fs::is_regular_file(places.root / ".quenvar-words");
  const std::string words_before = words_are_text ? test_support::ReadText(places.root / ".quenvar-words") : "";
  const bool utf8 = options & 64;
  const std::string uri = "file://" + (places.root / "doc").string();

  json capabilities = json::object();
  if (utf8) capabilities = {{"general", {{"positionEncodings", {"utf-8"}}}}};
  const json whole = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 1 << 20}, {"character", 0}}}};
  std::string stream =
      Framed(Request(1, "initialize", {{"rootUri", "file://" + places.root.string()}, {"capabilities", capabilities},
                                       {"initializationOptions", {{"wordList", places.words.string()}}}})) +
      Framed(Notification("initialized", json::object())) +
      Framed({{"jsonrpc", "2.0"}, {"id", "quenvar/configuration/1"}, {"result", {nullptr}}}) +
      Framed(Notification("textDocument/didOpen",
                          {{"textDocument", {{"uri", uri}, {"languageId", kLanguages[(options >> 4) & 3]},
                                             {"version", 1}, {"text", std::string(document)}}}})) +
      Framed(Request(2, "textDocument/codeAction", {{"textDocument", {{"uri", uri}}}, {"range", whole}})) +
      Framed(Request(3, "workspace/executeCommand",
                     {{"command", "quenvar.addToProjectWords"}, {"arguments", {"smple", uri}}}));
  std::string text = AsSent(document);
  if (options & 128) {
    const json at = {{"line", static_cast<int>(document.size() % 3)}, {"character", static_cast<int>(document.size() % 5)}};
    stream += Framed(Notification("textDocument/didChange",
                                  {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                   {"contentChanges", {{{"range", {{"start", at}, {"end", at}}}, {"text", "wrld\r"}}}}})) +
              Framed(Request(4, "textDocument/codeAction", {{"textDocument", {{"uri", uri}}}, {"range", whole}}));
  }
  stream += Framed(Request(99, "shutdown", nullptr)) + Framed(Notification("exit", nullptr));

  std::istringstream in(stream);
  std::ostringstream out;
  std::ostringstream log;
  if (lsp::RunLanguageServer(in, out, log) != 0) Fail("no clean end after shutdown and exit", context + "\n" + log.str());

  json last_published;
  for (const json& message : SentMessages(out.str(), context)) {
    if (message.value("method", "") == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri &&
        message["params"]["version"] == 1) {
      last_published = message["params"];
    }
  }
  if (!last_published.is_null()) CheckDiagnostics(last_published, text, utf8, context);

  if (test_support::ReadText(places.outside) != kOutsideText) Fail("a file outside the workspace changed", context);
  if (words_are_text && !test_support::ReadText(places.root / ".quenvar-words").starts_with(words_before)) {
    Fail("the project's word file lost what it held", context);
  }
  return 0;
}

}  // namespace quenvar::fuzz
