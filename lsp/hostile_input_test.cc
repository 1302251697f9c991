// The server in a repository a stranger wrote, and under a hostile client:
// whole sessions over a byte stream, each of which must end with shutdown
// answered, nothing written outside the workspace and every file problem
// told to the user by name.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lsp/message_framing.h"
#include "lsp/server_loop.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::ReadText;

std::string FramedText(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}
std::string Framed(const json& message) { return FramedText(message.dump()); }

std::string Notification(const std::string& method, const json& params) {
  return Framed({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

/// `levels` arrays one inside the other, as text: too deep for any copy
/// or print that recurses.
std::string Nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

/// {"quenvar":{"quenvar":…}} `levels` deep, as a settings file may be.
std::string NestedSettings(size_t levels) {
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += "{\"quenvar\":";
  text += "{}";
  text += std::string(levels, '}');
  return text;
}

/// What one session gave: the messages the server sent, its log, its status.
struct Session {
  std::vector<json> sent;
  std::string log;
  int status = -1;

  /// The texts of the window/showMessage notifications.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const json& message : sent) {
      if (message.value("method", "") == "window/showMessage") shown.push_back(message["params"]["message"]);
    }
    return shown;
  }
  /// The words of the last diagnostics published for `uri`.
  std::vector<std::string> Flagged(const std::string& uri) const {
    std::vector<std::string> words;
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
      if (it->value("method", "") != "textDocument/publishDiagnostics" || (*it)["params"]["uri"] != uri) continue;
      for (const json& diagnostic : (*it)["params"]["diagnostics"]) words.push_back(diagnostic["data"]["word"]);
      break;
    }
    return words;
  }
  /// The reply to the request `id`.
  json Reply(int id) const {
    for (const json& message : sent) {
      if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
    }
    return nullptr;
  }
  bool ShownAbout(const std::string& file) const {
    for (const std::string& text : Shown()) {
      if (text.find(file) != std::string::npos) return true;
    }
    return false;
  }
};

class HostileSessionTest : public ::testing::Test {
 protected:
  HostileSessionTest() {
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir_.path() / "cache").c_str(), 1);
    fs::create_directories(root_);
    words_ = dir_.WriteFile("words.txt", "the\nsample\nsimple\ntext\nhello\nworld\nword\nwith\nis\na\n");
  }

  std::string Uri(const std::string& name) const { return "file://" + (root_ / name).string(); }

  /// initialize (with `options` over the word list), initialized and the
  /// editor's configuration (`configuration`), then `middle`, then shutdown
  /// (id 99) and exit.
  Session Run(json options, const std::string& middle, const std::string& configuration = "null") {
    if (!options.contains("wordList")) options["wordList"] = words_;
    const std::string initialize = R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"rootUri":)" +
                                   json(Uri("")).dump() + R"(,"capabilities":{},"initializationOptions":)" +
                                   options.dump() + "}}";
    return RunStream(FramedText(initialize) + Notification("initialized", json::object()) +
                     FramedText(R"({"jsonrpc":"2.0","id":"quenvar/configuration/1","result":[)" + configuration + "]}") +
                     middle + Framed(json{{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}}) +
                     Notification("exit", nullptr));
  }

  static Session RunStream(const std::string& stream) {
    std::istringstream in(stream);
    std::ostringstream out;
    std::ostringstream log;
    Session session;
    session.status = RunLanguageServer(in, out, log);
    session.log = log.str();
    std::istringstream written(out.str());
    for (Frame frame = ReadFrame(written); frame.kind == Frame::Kind::kMessage; frame = ReadFrame(written)) {
      session.sent.push_back(json::parse(frame.body));
    }
    return session;
  }

  /// Opens the document and asks for its code actions, which checks it at
  /// once (the stream gives the server no pause to check in).
  std::string Open(const std::string& name, const std::string& text) const {
    return Notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", Uri(name)}, {"languageId", "plaintext"}, {"version", 1},
                                           {"text", text}}}}) +
           CheckNow(name);
  }
  std::string CheckNow(const std::string& name) const {
    const json range = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}};
    return Framed({{"jsonrpc", "2.0"}, {"id", 50}, {"method", "textDocument/codeAction"},
                   {"params", {{"textDocument", {{"uri", Uri(name)}}}, {"range", range}}}});
  }

  test_support::TempDir dir_;
  fs::path root_ = dir_.path() / "project";
  std::string words_;
};

TEST_F(HostileSessionTest, ADeeplyNestedProjectSettingsFileIsRefusedByName) {
  // 30,000 levels of {"quenvar":…}: read by recursion, it took the stack.
  std::ofstream(root_ / ".quenvar.json") << NestedSettings(30000);
  const Session session = Run(json::object(), Open("a.txt", "a smple text"));
  EXPECT_EQ(session.status, 0);
  EXPECT_EQ(session.Flagged(Uri("a.txt")), std::vector<std::string>{"smple"});
  EXPECT_TRUE(session.ShownAbout((root_ / ".quenvar.json").string() + " is nested deeper than"))
      << session.log;
}

TEST_F(HostileSessionTest, DeeplyNestedMessagesGetAnErrorAndTheSessionGoesOn) {
  const std::string deep = Nested(1000000);
  const std::string messages[] = {
      R"({"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":)" +
          NestedSettings(30000) + "}}",
      R"({"jsonrpc":"2.0","id":2,"method":"textDocument/codeAction","params":{"textDocument":{"uri":")" +
          Uri("a.txt") + R"("},"range":)" + deep + "}}",
      R"({"jsonrpc":"2.0","id":3,"method":"workspace/executeCommand","params":{"command":"quenvar.addToProjectWords","arguments":)" +
          deep + "}}",
      R"({"jsonrpc":"2.0","id":"quenvar/configuration/2","result":[)" + NestedSettings(30000) + "]}",
      deep,
  };
  std::string middle = Open("a.txt", "a smple text");
  for (const std::string& message : messages) middle += FramedText(message);
  const Session session = Run(json::object(), middle);
  EXPECT_EQ(session.status, 0);
  EXPECT_NE(session.log.find("nested deeper than"), std::string::npos);
  EXPECT_EQ(session.Flagged(Uri("a.txt")), std::vector<std::string>{"smple"});
  EXPECT_FALSE(fs::exists(root_ / ".quenvar-words"));
  // The same with initializationOptions that deep.
  const Session deep_options = RunStream(
      FramedText(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"initializationOptions":)" + deep + "}}") +
      Framed(json{{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}}) + Notification("exit", nullptr));
  EXPECT_EQ(deep_options.Reply(1), nullptr);  // refused before its id could be read
  EXPECT_EQ(deep_options.Reply(99)["error"]["code"], -32002);
}

TEST_F(HostileSessionTest, AMessageOfMillionsOfValuesIsRefusedWithoutItsTree) {
  // Each empty array costs some sixty bytes as a tree: 30 MB of them took
  // 665 MB, and more the memory there was.
  std::string values = "[";
  for (int i = 0; i < 2000000; ++i) values += i == 0 ? "[]" : ",[]";
  values += "]";
  const Session session = Run(json::object(), FramedText(values) + Open("a.txt", "a smple text"));
  EXPECT_EQ(session.status, 0);
  EXPECT_NE(session.log.find("more than 1000000 values"), std::string::npos) << session.log;
  EXPECT_EQ(session.Flagged(Uri("a.txt")), std::vector<std::string>{"smple"});
}

TEST_F(HostileSessionTest, IgnorePatternsRunInLinearTime) {
  // On std::regex, \S+ over a minified line took the stack, and (a+)+$
  // over a line of a's never returned.
  const std::string minified(100000, 'x');
  const json options = {{"ignorePatterns", {"\\S+x", "(a+)+$", "(unclosed", "(a)\\1"}}};
  const Session session = Run(options, Open("min.txt", minified + " smple\n" + std::string(30, 'a') + "b smple"));
  EXPECT_EQ(session.status, 0);
  EXPECT_EQ(session.Flagged(Uri("min.txt")), (std::vector<std::string>{"smple", std::string(30, 'a') + "b", "smple"}));
  // A pattern RE2 cannot take is named and left out; the others still work.
  EXPECT_NE(session.log.find("ignore pattern '(unclosed' is left out"), std::string::npos) << session.log;
  EXPECT_NE(session.log.find("ignore pattern '(a)\\1' is left out"), std::string::npos) << session.log;
}

TEST_F(HostileSessionTest, FilesThatAreNoFilesAreRefusedAtOnceAndNamed) {
  // A named pipe would hold the server forever, /dev/zero or a sparse file
  // would take all its memory.
  const fs::path fifo = dir_.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = dir_.WriteFile("sparse", "");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{5} << 30), 0);
  const std::string devices[] = {fifo.string(), "/dev/zero", sparse};
  for (const std::string& device : devices) {
    SCOPED_TRACE(device);
    for (const char* setting : {"wordList", "weights"}) {
      const Session session = Run({{setting, device}}, Open("a.txt", "a smple text"));
      EXPECT_EQ(session.status, 0);
      EXPECT_TRUE(session.ShownAbout("Cannot open file " + device + ": ")) << session.log;
    }
    for (const char* name : {".quenvar-words", ".quenvar.json"}) {
      fs::create_symlink(device, root_ / name);
      const Session session = Run(json::object(), Open("a.txt", "a smple text"));
      EXPECT_EQ(session.status, 0);
      EXPECT_EQ(session.Flagged(Uri("a.txt")), std::vector<std::string>{"smple"});
      EXPECT_TRUE(session.ShownAbout("Cannot open file " + (root_ / name).string() + ": ")) << session.log;
      fs::remove(root_ / name);
    }
  }
  // Its own protocol stream, read as a word list, would swallow the session;
  // an editor's server reads a pipe there, never a file.
  struct stat input {};
  if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) return;
  const Session stdin_list = Run({{"wordList", "/dev/stdin"}}, Open("a.txt", "a smple text"));
  EXPECT_EQ(stdin_list.status, 0);
  EXPECT_TRUE(stdin_list.ShownAbout("Cannot open file /dev/stdin")) << stdin_list.log;
}

TEST_F(HostileSessionTest, AProjectWordFileLinkedOutsideIsNeverWritten) {
  const fs::path bashrc = dir_.path() / "bashrc";
  std::ofstream(bashrc) << "alias ls='ls -F'\n";
  fs::create_symlink(bashrc, root_ / ".quenvar-words");
  const Session session = Run(
      json::object(),
      Open("a.txt", "a smple text") +
          Framed(json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "workspace/executeCommand"},
                      {"params", {{"command", "quenvar.addToProjectWords"}, {"arguments", {"smple", Uri("a.txt")}}}}}));
  EXPECT_EQ(session.status, 0);
  const json reply = session.Reply(2);
  EXPECT_EQ(reply["error"]["code"], -32803);
  EXPECT_NE(reply["error"]["message"].get<std::string>().find("leads out of"), std::string::npos) << reply;
  EXPECT_EQ(ReadText(bashrc), "alias ls='ls -F'\n");
}

TEST_F(HostileSessionTest, ARootThatDoesNotExistIsNeverMade) {
  // A Windows editor's "file:///C:/Users/x" names /C:/Users/x here.
  const std::string root = (dir_.path() / "C:" / "Users" / "x").string();
  const Session session = RunStream(
      Framed(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                  {"params", {{"rootUri", "file://" + root}, {"initializationOptions", {{"wordList", words_}}}}}}) +
      Framed(json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "workspace/executeCommand"},
                  {"params", {{"command", "quenvar.addToProjectWords"}, {"arguments", {"smple"}}}}}) +
      Framed(json{{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}}) + Notification("exit", nullptr));
  EXPECT_EQ(session.Reply(2)["error"]["code"], -32803);
  EXPECT_FALSE(fs::exists(dir_.path() / "C:"));
}

TEST_F(HostileSessionTest, TheLargestVersionThenAChangeWithoutOneDoesNotOverflow) {
  const std::string uri = Uri("a.txt");
  const int64_t largest = std::numeric_limits<int64_t>::max();
  const Session session = Run(
      json::object(),
      Notification("textDocument/didOpen",
                   {{"textDocument", {{"uri", uri}, {"languageId", "plaintext"}, {"version", largest}, {"text", "a"}}}}) +
          Notification("textDocument/didChange",
                       {{"textDocument", {{"uri", uri}}}, {"contentChanges", {{{"text", "a smple"}}}}}) +
          CheckNow("a.txt"));
  EXPECT_EQ(session.status, 0);
  EXPECT_EQ(session.Flagged(uri), std::vector<std::string>{"smple"});
  for (auto it = session.sent.rbegin(); it != session.sent.rend(); ++it) {
    if (it->value("method", "") != "textDocument/publishDiagnostics") continue;
    EXPECT_EQ((*it)["params"]["version"], largest);  // the largest stays the largest
    break;
  }
}

TEST_F(HostileSessionTest, ALoneCarriageReturnEndsALineInPositionsAndEdits) {
  // The protocol counts CR, CR LF and LF alike; counting LF alone put every
  // diagnostic of such a file on its first line, and edits in the wrong place.
  const std::string uri = Uri("mac.txt");
  const json range = {{"start", {{"line", 2}, {"character", 0}}}, {"end", {{"line", 2}, {"character", 0}}}};
  const Session session = Run(
      json::object(),
      Open("mac.txt", "the\rtext smple\r\nthe\rworld") +
          Notification("textDocument/didChange",
                       {{"textDocument", {{"uri", uri}, {"version", 2}}},
                        {"contentChanges", {{{"range", range}, {"text", "wrng "}}}}}) +
          CheckNow("mac.txt"));
  ASSERT_EQ(session.Flagged(uri), (std::vector<std::string>{"smple", "wrng"}));
  const json* last = nullptr;
  for (const json& message : session.sent) {
    if (message.value("method", "") == "textDocument/publishDiagnostics") last = &message;
  }
  ASSERT_NE(last, nullptr);
  const json& diagnostics = (*last)["params"]["diagnostics"];
  EXPECT_EQ(diagnostics[0]["range"]["start"], (json{{"line", 1}, {"character", 5}}));
  EXPECT_EQ(diagnostics[1]["range"]["start"], (json{{"line", 2}, {"character", 0}}));
}

TEST_F(HostileSessionTest, TypographicMarksAndUnicodeSpacesEndWords) {
  // Glued to its mark, a word counted as one with letters beyond A to Z and
  // was never checked.
  const std::string text =
      "\xE2\x80\x9Csmple\xE2\x80\x9D wrld\xE2\x80\x94text \xC2\xA0mistke\xE2\x80\xA6 isn\xE2\x80\x99t";
  const Session session = Run(json::object(), Open("a.txt", text));
  EXPECT_EQ(session.Flagged(Uri("a.txt")), (std::vector<std::string>{"smple", "wrld", "mistke"}));
}

TEST_F(HostileSessionTest, ARelativeWordListInTheProjectIsTheProjects) {
  // Started from elsewhere, the server must still find the project's list.
  fs::create_directories(root_ / "dict");
  std::ofstream(root_ / "dict" / "mine.txt") << "a\nsmple\n";
  std::ofstream(root_ / ".quenvar.json") << R"({"wordList": "dict/mine.txt"})";
  const Session session = Run(json::object(), Open("a.txt", "a smple text"));
  EXPECT_EQ(session.Flagged(Uri("a.txt")), std::vector<std::string>{"text"}) << session.log;
}

TEST_F(HostileSessionTest, AnAbsurdLengthIsLoggedAndTheRestIsNotTakenSilently) {
  const Session session = RunStream("Content-Length: 9223372036854775808\r\n\r\n" +
                                    Framed(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}}));
  EXPECT_NE(session.log.find("a message of 9223372036854775808 bytes, over the limit"), std::string::npos)
      << session.log;
  EXPECT_NE(session.log.find("the stream ended"), std::string::npos);
}

}  // namespace
}  // namespace quenvar::lsp
