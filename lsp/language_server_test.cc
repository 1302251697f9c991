/*
 * Drives a LanguageServer in-process with JSON messages and checks what it sends back, what it
 * logs and which files it writes. The fixture parses each outgoing message into sent_, and its
 * helpers search that list for replies, requests and diagnostics. Most tests first go through
 * Initialize, which also answers the server's configuration request; without that answer the first
 * checks are held back. Send lets the server check after each message, so tests about bursts or
 * raw bodies call HandleMessage themselves. Files live in a temporary folder that each test has to
 * itself.
 */
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/context_learning.h"
#include "engine/context_model_file.h"
#include "lsp/code_actions.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;
using test_support::ReadText;
using test_support::TempDir;

// Correct words used in the test texts belong in here, or they would be flagged beside the
// intended misspellings. "sample" and "simple" are both one letter away from "smple", which the
// test on neighbouring words relies on.
constexpr char kWords[] =
    "the\nsample\nsimple\ntext\nhello\nworld\nwith\nword\nwords\nfile\nthis\nis\na\nand\nint\ncount\n"
    "comment\nhere\nline\nreturn\nvoid\nuse\ncode\n";

/// A server driven in-process as a client would drive it, with a small word
/// list, a workspace folder and a configuration folder of its own.
class LanguageServerTest : public ::testing::Test {
 protected:
  // Parsing each message here also proves that it is valid JSON, including the diagnostics the
  // server puts together as text.
  LanguageServerTest() : server_([this](const std::string& message) { sent_.push_back(json::parse(message)); }, log_) {
    // Sends the user's word file to the temporary folder, so a test neither reads nor changes the
    // words of whoever runs it. The variable belongs to the whole process and is set anew for each
    // test.
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    word_list_ = dir_.WriteFile("words.txt", kWords);
    std::filesystem::create_directory(Workspace());
  }

  std::filesystem::path Workspace() const { return dir_.path() / "project"; }
  // Nothing is percent-encoded, so names with spaces or other special characters do not belong
  // here.
  std::string Uri(const std::string& name) const { return "file://" + (Workspace() / name).string(); }

  /// Hands one message to the server, then lets it check, as the main loop
  /// does when no other message waits.
  void Send(const json& message) {
    server_.HandleMessage(message.dump());
    server_.CheckPending();
  }
  void Notify(const std::string& method, json params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  /// The reply to a request.
  json Request(const std::string& method, json params) {
    // Numbers, while the server's own requests carry strings, so the two cannot be mixed up in
    // sent_.
    const int id = next_id_++;
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    for (const json& message : sent_) {
      // Skips messages with a method: those are requests from the server, not replies.
      if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
    }
    // Marks the test as failed and goes on, since a fatal ASSERT cannot be used in a function that
    // returns a value.
    ADD_FAILURE() << "no reply to " << method;
    return {};
  }

  /// Initializes with `options` and answers the configuration request with
  /// `configuration` (an error when it is discarded).
  json Initialize(json options = json::object(), json capabilities = json::object(),
                  json configuration = nullptr) {
    // Set in every case, so that the tests check against kWords. If `options` is null, this
    // assignment turns it into an object.
    options["wordList"] = word_list_;
    const json reply = Request("initialize", {{"processId", nullptr},
                                              {"rootUri", "file://" + Workspace().string()},
                                              {"capabilities", capabilities},
                                              {"initializationOptions", options}});
    Notify("initialized", json::object());
    // The server picks the id, so the answer has to take it from the request itself.
    const json request = LastRequest("workspace/configuration");
    EXPECT_EQ(request["params"]["items"][0]["section"], "quenvar");
    // A discarded value cannot be meant as an answer, which leaves null free to stand for an
    // editor that has no settings.
    if (configuration.is_discarded()) {
      Send({{"jsonrpc", "2.0"}, {"id", request["id"]}, {"error", {{"code", -32601}, {"message", "no"}}}});
    } else {
      // Wrapped in a list, because the protocol wants one result for each item asked for.
      Send({{"jsonrpc", "2.0"}, {"id", request["id"]}, {"result", {configuration}}});
    }
    return reply;
  }

  void Open(const std::string& name, const std::string& language, const std::string& text, int version = 1) {
    Notify("textDocument/didOpen",
           {{"textDocument", {{"uri", Uri(name)}, {"languageId", language}, {"version", version}, {"text", text}}}});
  }

  json LastRequest(const std::string& method) const {
    // Searched from the end, as the server may have asked more than once and an earlier id is
    // already used up.
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
      if (it->value("method", "") == method && it->contains("id")) return *it;
    }
    return {};
  }

  /// The params of the last diagnostics published for `name`.
  json LastDiagnostics(const std::string& name) const {
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
      if (it->value("method", "") == "textDocument/publishDiagnostics" && (*it)["params"]["uri"] == Uri(name)) {
        return (*it)["params"];
      }
    }
    return {};
  }

  // Counts over all documents, so tests compare it with an earlier count or open a single file.
  int PublishCount() const {
    return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [](const json& message) {
      return message.value("method", "") == "textDocument/publishDiagnostics";
    }));
  }

  std::vector<std::string> FlaggedWords(const std::string& name) const {
    std::vector<std::string> words;
    // Being const matters: if nothing was published this is null, and a const lookup in it throws.
    // A non-const one would add the key and look like a document without unknown words.
    const json published = LastDiagnostics(name);
    for (const json& diagnostic : published["diagnostics"]) words.push_back(diagnostic["data"]["word"]);
    return words;
  }

  // A range within one line whose end is not included: (0, 10, 15) covers five units from column
  // 10.
  static json Range(int line, int start, int end) {
    return {{"start", {{"line", line}, {"character", start}}}, {"end", {{"line", line}, {"character", end}}}};
  }

  TempDir dir_;
  std::ostringstream log_;
  std::vector<json> sent_;
  // Declared after log_ and sent_, which its callback and its log reference use, so they are built
  // before it and destroyed after it.
  LanguageServer server_;
  std::string word_list_;
  int next_id_ = 1;
};

using Words = std::vector<std::string>;

TEST_F(LanguageServerTest, LifecycleFollowsTheProtocol) {
  // Before initialize: -32002 is the protocol's code for a server that is not initialized.
  EXPECT_EQ(Request("textDocument/codeAction", json::object())["error"]["code"], -32002);
  const json reply = Initialize();
  EXPECT_EQ(reply["result"]["capabilities"]["textDocumentSync"]["change"], 2);
  EXPECT_EQ(reply["result"]["capabilities"]["positionEncoding"], "utf-16");
  // No pull capability was offered, so the server does not advertise the provider and will push.
  EXPECT_FALSE(reply["result"]["capabilities"].contains("diagnosticProvider"));
  // Three refusals that differ: a second initialize is an invalid request, an unknown method is
  // -32601, and after shutdown even a known method is an invalid request again.
  EXPECT_EQ(Request("initialize", json::object())["error"]["code"], -32600);
  EXPECT_EQ(Request("textDocument/hover", json::object())["error"]["code"], -32601);
  EXPECT_TRUE(Request("shutdown", nullptr)["result"].is_null());
  EXPECT_EQ(Request("textDocument/codeAction", json::object())["error"]["code"], -32600);
  EXPECT_FALSE(server_.ExitRequested());
  // Still handled after shutdown, and the earlier shutdown makes the exit code 0.
  Notify("exit", nullptr);
  EXPECT_TRUE(server_.ExitRequested());
  EXPECT_EQ(server_.ExitCode(), 0);
}

TEST_F(LanguageServerTest, ExitWithoutShutdownIsAFailure) {
  // Sent without initialize: exit is the one notification the server obeys in that state.
  Notify("exit", nullptr);
  EXPECT_TRUE(server_.ExitRequested());
  EXPECT_EQ(server_.ExitCode(), 1);
}

TEST_F(LanguageServerTest, HostileMessagesGetErrorsNotCrashes) {
  Initialize();
  struct Case {
    std::string body;
    int code;
  };
  // The first two fail in parsing, the second because of bytes that are not UTF-8. The -32600
  // cases are JSON but no proper request: a list, an object as id, a number as method, and neither
  // method nor result. The -32602 cases reach a handler and fail on their parameters.
  const Case cases[] = {
      {"{not json", -32700},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"x\",\"params\":{\"s\":\"\xFF\xFE\"}}", -32700},
      {"[1,2]", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":7}", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":1}", -32600},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/codeAction\",\"params\":5}", -32602},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/codeAction\",\"params\":{\"textDocument\":{}}}",
       -32602},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"workspace/executeCommand\",\"params\":{\"command\":\"x\"}}",
       -32602},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the size below proves there was exactly one reply.
    sent_.clear();
    // Handed over raw: going through Send would need a json value, and the first bodies cannot be
    // one.
    server_.HandleMessage(c.body);
    ASSERT_EQ(sent_.size(), 1u) << c.body;
    EXPECT_EQ(sent_[0]["error"]["code"], c.code) << c.body;
  }
  // Notifications with bad parameters are logged, never answered.
  sent_.clear();
  // In turn: no textDocument, a document that is not open, a number as languageId, and an unknown
  // method. The first and third throw in the handler and leave the "bad parameters" line looked
  // for below.
  for (const char* body : {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})",
                           R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///none"},"contentChanges":[]}})",
                           R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"u","languageId":1,"version":1,"text":"x"}}})",
                           R"({"jsonrpc":"2.0","method":"no/such/notification"})"}) {
    server_.HandleMessage(body);
  }
  EXPECT_TRUE(sent_.empty());
  EXPECT_NE(log_.str().find("bad parameters"), std::string::npos);
}

TEST_F(LanguageServerTest, PublishesOneDiagnosticForEachUnknownWordWithTheVersion) {
  Initialize();
  // "This is a " takes ten columns, so the first "smple" lies at 10 to 15. The second one stands
  // in a Markdown code span and is not reported, which leaves "wrds" as the other diagnostic.
  Open("a.md", "markdown", "This is a smple text\nwith `smple` code and wrds.", 3);
  const json published = LastDiagnostics("a.md");
  EXPECT_EQ(published["version"], 3);
  ASSERT_EQ(published["diagnostics"].size(), 2u);
  const json& first = published["diagnostics"][0];
  EXPECT_EQ(first["range"], Range(0, 10, 15));
  // 3 is Information in the protocol, the severity used when no setting names another.
  EXPECT_EQ(first["severity"], 3);
  EXPECT_EQ(first["source"], "quenvar");
  EXPECT_EQ(first["data"]["word"], "smple");
  // The range is repeated in `data`, where a client hands it back unchanged with a code action
  // request.
  EXPECT_EQ(first["data"]["range"], first["range"]);
  EXPECT_EQ(first["message"].get<std::string>().find("Unknown word 'smple': did you mean '"), 0u);
  EXPECT_EQ(published["diagnostics"][1]["data"]["word"], "wrds");
}

TEST_F(LanguageServerTest, IncrementalEditsAreAppliedAndRechecked) {
  Initialize();
  Open("a.txt", "plaintext", "hello wrld\nthe smple", 1);
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"wrld", "smple"}));
  // Column 7 lies between the w and the r of "wrld", so inserting "o" makes "world", which is
  // known.
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 2}}},
                                    {"contentChanges", {{{"range", Range(0, 7, 7)}, {"text", "o"}}}}});
  EXPECT_EQ(LastDiagnostics("a.txt")["version"], 2);
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple"}));
  // A range past the end of the document is clamped to it.
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 3}}},
                                    {"contentChanges", {{{"range", Range(40, 3, 99)}, {"text", " zorp"}}}}});
  // The text went to the end of the last line, making "the smple zorp"; the earlier word keeps its
  // place in the list.
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple", "zorp"}));
  // A change without a range replaces the whole text.
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 4}}},
                                    {"contentChanges", {{{"text", "qwrty"}}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"qwrty"}));
}

TEST_F(LanguageServerTest, ABurstOfEditsIsCheckedOnceAtTheLatestVersion) {
  Initialize();
  Open("a.txt", "plaintext", "", 1);
  const int before = PublishCount();
  // Five edits each put an x at the front, which makes "xxxxx" at version 6.
  for (int version = 2; version <= 6; ++version) {
    const json change = {{"jsonrpc", "2.0"},
                         {"method", "textDocument/didChange"},
                         {"params", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", version}}},
                                     {"contentChanges", {{{"range", Range(0, 0, 0)}, {"text", "x"}}}}}}};
    // Passed on without the CheckPending that Send would add, as when further messages are already
    // waiting.
    server_.HandleMessage(change.dump());
  }
  server_.CheckPending();
  // One more publication for five edits: they only marked the document, and a single check
  // followed.
  EXPECT_EQ(PublishCount(), before + 1);
  EXPECT_EQ(LastDiagnostics("a.txt")["version"], 6);
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"xxxxx"}));
}

TEST_F(LanguageServerTest, PositionsCountUtf16UnitsOrUtf8BytesAsNegotiated) {
  Initialize();
  Open("a.txt", "plaintext", "\xF0\x9F\x98\x80 \xC3\xA9 smple", 1);
  // The emoji takes two UTF-16 units, the accented letter one and each space one, so the word
  // starts at 2 + 1 + 1 + 1 = 5.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 5, 10));

  // A second server, for a client that offers UTF-8.
  LanguageServer utf8([this](const std::string& message) { sent_.push_back(json::parse(message)); }, log_);
  // Despite its name this is the request. UTF-8 is listed second in the offer, and the server
  // still chooses it.
  const json reply = json::parse(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{
      "capabilities":{"general":{"positionEncodings":["utf-16","utf-8"]}},
      "initializationOptions":{"wordList":")" + word_list_ + R"("}}})");
  utf8.HandleMessage(reply.dump());
  EXPECT_EQ(sent_.back()["result"]["capabilities"]["positionEncoding"], "utf-8");
  // This server never gets `initialized`, so it asks for no configuration and CheckPending does
  // not hold the check back.
  utf8.HandleMessage(json({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                           {"params", {{"textDocument", {{"uri", Uri("b.txt")}, {"languageId", "plaintext"},
                                                         {"version", 1}, {"text", "\xF0\x9F\x98\x80 \xC3\xA9 smple"}}}}}})
                         .dump());
  utf8.CheckPending();
  // In bytes the emoji is four and the accented letter two, so the word starts at 4 + 1 + 2 + 1 =
  // 8.
  EXPECT_EQ(LastDiagnostics("b.txt")["diagnostics"][0]["range"], Range(0, 8, 13));
}

TEST_F(LanguageServerTest, QuickFixesReplaceTheWordFromTheServersOwnText) {
  Initialize();
  // Two accented letters and a space come first: three UTF-16 units, but five bytes. The two ways
  // of counting place the word at 3 and at 5.
  Open("a.txt", "plaintext", "\xC3\xA9\xC3\xA9 smple here", 1);
  const json diagnostic = LastDiagnostics("a.txt")["diagnostics"][0];
  ASSERT_EQ(diagnostic["range"], Range(0, 3, 8));
  // A client that echoes byte columns: the edit still covers the word.
  json echoed = diagnostic;
  echoed["range"] = Range(0, 5, 10);
  const json actions = Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                           {"range", Range(0, 5, 10)},
                                                           {"context", {{"diagnostics", {echoed}}}}})["result"];
  // At least one suggestion, then the three commands that close the list.
  ASSERT_GE(actions.size(), 4u);
  const json& preferred = actions[0];
  EXPECT_EQ(preferred["kind"], "quickfix");
  EXPECT_EQ(preferred["isPreferred"], true);
  const json edit = preferred["edit"]["changes"][Uri("a.txt")][0];
  // The range comes from the server's own result, not from the columns the client sent.
  EXPECT_EQ(edit["range"], Range(0, 3, 8));
  const std::string first_suggestion = edit["newText"];
  EXPECT_EQ(preferred["title"], "Change 'smple' to '" + first_suggestion + "'");
  // The preferred fix has to be among the suggestions the message shows, or the editor would offer
  // something else than it says.
  EXPECT_NE(diagnostic["message"].get<std::string>().find("'" + first_suggestion + "'"), std::string::npos);
  EXPECT_FALSE(actions[1].contains("isPreferred"));
  // The number of suggestions is left open, so the commands are counted from the end.
  const size_t n = actions.size();
  EXPECT_EQ(actions[n - 3]["title"], "Add 'smple' to project words");
  EXPECT_EQ(actions[n - 3]["command"]["command"], kAddToProjectCommand);
  EXPECT_EQ(actions[n - 3]["command"]["arguments"], json({"smple", Uri("a.txt")}));
  EXPECT_EQ(actions[n - 2]["title"], "Add 'smple' to user words");
  EXPECT_EQ(actions[n - 1]["title"], "Ignore 'smple' in this file");
  // A range away from any unknown word offers nothing.
  EXPECT_TRUE(Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                  {"range", Range(0, 10, 12)},
                                                  {"context", {{"diagnostics", json::array()}}}})["result"]
                  .empty());
}

TEST_F(LanguageServerTest, QuickFixesAndTheirDiagnosticFollowTheWordsBeside) {
  // "smple" is one slip from "sample" and "simple" alike.
  ContextLearner learner;
  // Teaches that "sample" goes with "this is a ... text" and "simple" with "a ... line of code",
  // each line five times over.
  for (int i = 0; i < 5; ++i) learner.AddLine("this is a sample text. a simple line of code. here is the sample");
  // Written beside the word list and before the first document opens, since a project reads its
  // files when it is made.
  dir_.WriteFile("QuenvarContext.model", ContextFileBytes(learner.Tables()));
  Initialize();
  Open("a.txt", "plaintext", "this is a smple text\nwith a smple line of code\n", 1);
  const json diagnostics = LastDiagnostics("a.txt")["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 2u);
  const struct {
    int line;
    std::string fix;
  } cases[] = {{0, "sample"}, {1, "simple"}};
  // The same misspelling has to get a different first fix on each line, and its message has to
  // name that fix too.
  for (const auto& c : cases) {
    const json range = diagnostics[c.line]["range"];
    const json actions = Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                             {"range", range},
                                                             {"context", {{"diagnostics", json::array()}}}})["result"];
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0]["edit"]["changes"][Uri("a.txt")][0]["newText"], c.fix) << c.line;
    EXPECT_NE(diagnostics[c.line]["message"].get<std::string>().find("'" + c.fix + "'"), std::string::npos)
        << diagnostics[c.line]["message"];
  }
}

TEST_F(LanguageServerTest, AddingWordsWritesTheFilesAndRechecksEveryDocument) {
  Initialize();
  std::filesystem::create_directories(dir_.path() / "config" / "quenvar");
  // Has a comment and a word of its own, to show that adding a word leaves existing lines as they
  // are.
  dir_.WriteFile("project/.quenvar-words", "# ours\nzeta\n");
  // Both documents hold the same three words, so each command below shows how far it reaches.
  Open("a.txt", "plaintext", "smple wrld qwrty", 1);
  Open("b.md", "markdown", "smple wrld qwrty", 1);
  auto run = [&](const char* command, const std::string& word) {
    return Request("workspace/executeCommand", {{"command", command}, {"arguments", {word, Uri("a.txt")}}});
  };
  EXPECT_TRUE(run(kAddToProjectCommand, "smple")["result"].is_null());
  // The new word goes at the end, without sorting the list or touching the comment.
  EXPECT_EQ(ReadText(Workspace() / ".quenvar-words"), "# ours\nzeta\nsmple\n");
  // Neither document was edited: the command itself has every open document checked again.
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"wrld", "qwrty"}));
  EXPECT_EQ(FlaggedWords("b.md"), (Words{"wrld", "qwrty"}));

  EXPECT_TRUE(run(kAddToUserCommand, "wrld")["result"].is_null());
  // The user's file did not exist before, so adding the first word creates it.
  EXPECT_EQ(ReadText(dir_.path() / "config" / "quenvar" / "words"), "wrld\n");
  EXPECT_EQ(FlaggedWords("b.md"), (Words{"qwrty"}));

  EXPECT_TRUE(run(kIgnoreInFileCommand, "qwrty")["result"].is_null());
  EXPECT_EQ(FlaggedWords("a.txt"), Words{});
  // Ignoring is kept with the one document, so the word is still flagged in the other.
  EXPECT_EQ(FlaggedWords("b.md"), (Words{"qwrty"}));

  // A word that would break the file's lines is refused.
  EXPECT_EQ(run(kAddToProjectCommand, "two\nlines")["error"]["code"], -32602);
  // An empty word is refused like one with a line break, and the file is compared afterwards to
  // show that neither left a trace.
  EXPECT_EQ(run(kAddToProjectCommand, "")["error"]["code"], -32602);
  EXPECT_EQ(ReadText(Workspace() / ".quenvar-words"), "# ours\nzeta\nsmple\n");
  // A command the server does not have writes nothing, and ignoring needs an open document.
  EXPECT_EQ(run("quenvar.addToEveryone", "qwrty")["error"]["code"], -32602);
  EXPECT_EQ(ReadText(dir_.path() / "config" / "quenvar" / "words"), "wrld\n");
  // Without a URI among the arguments there is no document whose ignored words could grow.
  EXPECT_EQ(Request("workspace/executeCommand", {{"command", kIgnoreInFileCommand}, {"arguments", {"qwrty"}}})
                ["error"]["message"],
            "The document is not open");
}

TEST_F(LanguageServerTest, WordFilesEditedOutsideCountAtTheNextCheck) {
  Initialize();
  Open("a.txt", "plaintext", "smple", 1);
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple"}));
  // Written behind the server's back, with no command or notification about it.
  dir_.WriteFile("project/.quenvar-words", "smple\n");
  // The edit only adds a space after the word. The check that follows looks at the files first,
  // finds the new list and no longer flags "smple".
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 2}}},
                                    {"contentChanges", {{{"range", Range(0, 5, 5)}, {"text", " "}}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), Words{});
}

TEST_F(LanguageServerTest, SettingsComeFromEveryChannel) {
  // initializationOptions, then workspace/configuration, then the project file.
  Initialize({{"minWordLength", 6}}, json::object(), {{"severity", "warning"}});
  Open("a.txt", "plaintext", "smple wrld qwrtyx", 1);
  // With a minimum length of 6, "smple" (5) and "wrld" (4) are too short and only "qwrtyx" (6)
  // remains.
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"qwrtyx"}));
  // 2 is Warning, which came with the configuration answer, so both channels are in effect
  // together.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 2);

  // The client's 4 beats the 6 from the initialization options, since client settings are applied
  // after them.
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"minWordLength", 4}}}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple", "wrld", "qwrtyx"}));

  dir_.WriteFile("project/.quenvar.json", R"({"severity": "error", // comments are allowed
      "ignorePatterns": ["q\\w+"]})");
  Notify("textDocument/didSave", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  // The project file's pattern q\w+ takes "qwrtyx" out, while the length of 4 from the client
  // still holds.
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple", "wrld"}));
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 1);
  // Changed again, a longer file: its time stamp or size tells.
  dir_.WriteFile("project/.quenvar.json", R"({"severity": "hint", "ignorePatterns": ["q\\w+"], "minWordLength": 4})");
  Notify("textDocument/didSave", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  // 4 is Hint, so the rewritten file was read again.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 4);

  // A change without the settings in it makes the server ask again.
  Notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
  const json request = LastRequest("workspace/configuration");
  // This answer replaces the earlier client settings as a whole. It admits Markdown alone, so the
  // plain text document is no longer checked and its diagnostics are cleared.
  Send({{"jsonrpc", "2.0"}, {"id", request["id"]}, {"result", {{{"languages", {"markdown"}}}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), Words{});
}

TEST_F(LanguageServerTest, FirstChecksWaitBrieflyForTheEditorsSettings) {
  // Done by hand, because the Initialize helper would answer the configuration request and so end
  // the wait under test.
  Request("initialize", {{"rootUri", "file://" + Workspace().string()},
                         {"capabilities", json::object()},
                         {"initializationOptions", {{"wordList", word_list_}}}});
  Notify("initialized", json::object());
  Open("a.txt", "plaintext", "smple", 1);
  // The document was opened and CheckPending was called, yet the check is held back.
  EXPECT_EQ(PublishCount(), 0);
  ASSERT_TRUE(server_.HoldTimeLeft().has_value());
  // The wait is 500 ms, and one more is added to make up for cut-off fractions.
  EXPECT_LE(server_.HoldTimeLeft()->count(), 501);
  const json request = LastRequest("workspace/configuration");
  Send({{"jsonrpc", "2.0"}, {"id", request["id"]}, {"result", {{{"severity", "error"}}}}});
  // The reply itself sets the check off, and the one publication already has the severity from it.
  // No list with the default severity went out before.
  EXPECT_EQ(PublishCount(), 1);
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 1);
  EXPECT_FALSE(server_.HoldTimeLeft().has_value());
}

TEST_F(LanguageServerTest, AnEditorThatNeverAnswersStillGetsDiagnostics) {
  // No root is given either, so the server also has to manage without a workspace folder.
  Request("initialize", {{"capabilities", json::object()}, {"initializationOptions", {{"wordList", word_list_}}}});
  Notify("initialized", json::object());
  Open("a.txt", "plaintext", "smple", 1);
  EXPECT_EQ(PublishCount(), 0);
  // Stands in for the passing of time, so the test need not sleep.
  server_.CheckPending(true);  // what the main loop does once the wait is over
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple"}));
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 3);
}

TEST_F(LanguageServerTest, AConfigurationErrorLeavesTheDefaults) {
  // The discarded value makes the helper answer with an error instead of settings.
  Initialize(json::object(), json::object(), json::value_t::discarded);
  Open("a.txt", "plaintext", "teh smple", 1);
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"teh", "smple"}));
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 3);
}

TEST_F(LanguageServerTest, CodeIsSplitAndItsOwnNamesAreKnown) {
  Initialize();
  // Both identifiers are defined in this text, so their parts "smple" and "wrld" are accepted
  // there. The comment and the string hold words of their own, which are not.
  const std::string code = "int smpleCount = 0;  // the smple comment\nvoid wrldHello() { return \"qwrty\"; }";
  Open("a.cpp", "cpp", code, 1);
  EXPECT_EQ(FlaggedWords("a.cpp"), (Words{"smple", "qwrty"}));  // the comment's; the names are defined
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"commentsAndStringsOnly", true}}}}}});
  // Restricting the check to comments and strings changes nothing, as both flagged words stand in
  // one.
  EXPECT_EQ(FlaggedWords("a.cpp"), (Words{"smple", "qwrty"}));
  // Here smpleCount is used but not defined, and the names known from a.cpp do not carry over.
  Open("b.cpp", "cpp", "use(smpleCount); // ok", 1);
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"commentsAndStringsOnly", false}}}}}});
  // With code checked again, the part "smple" of the undefined name is reported; "count" is in the
  // word list.
  EXPECT_EQ(FlaggedWords("b.cpp"), (Words{"smple"}));
}

TEST_F(LanguageServerTest, KeywordsAreKnownInCodeOnly) {
  Initialize();
  // "nullptr" is code and "elif" stands in a comment; neither is flagged in a C++ document.
  Open("a.cpp", "cpp", "use(nullptr); // elif here\n");
  Open("b.md", "markdown", "nullptr here");
  EXPECT_EQ(FlaggedWords("a.cpp"), Words{});
  EXPECT_EQ(FlaggedWords("b.md"), (Words{"nullptr"}));
}

TEST_F(LanguageServerTest, CheckOnSaveOnlyWaitsForTheSave) {
  Initialize({{"checkOn", "save"}});
  Open("a.txt", "plaintext", "hello", 1);
  // Appends " wrld" after the five letters of "hello".
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 2}}},
                                    {"contentChanges", {{{"range", Range(0, 5, 5)}, {"text", " wrld"}}}}});
  // The change brought out an empty list for version 2 and no check, so the new word is not
  // reported yet.
  EXPECT_EQ(FlaggedWords("a.txt"), Words{});
  Notify("textDocument/didSave", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"wrld"}));
}

TEST_F(LanguageServerTest, PullDiagnosticsWhenTheClientOffersThem) {
  // An empty `diagnostic` object is enough to count as an offer to pull.
  const json reply = Initialize(json::object(), {{"textDocument", {{"diagnostic", json::object()}}}});
  EXPECT_TRUE(reply["result"]["capabilities"].contains("diagnosticProvider"));
  Open("a.txt", "plaintext", "smple", 1);
  // The document has been checked, but a client that pulls is sent nothing unasked.
  EXPECT_EQ(PublishCount(), 0);
  // The same results, handed over as the answer to a request.
  const json result = Request("textDocument/diagnostic", {{"textDocument", {{"uri", Uri("a.txt")}}}})["result"];
  EXPECT_EQ(result["kind"], "full");
  ASSERT_EQ(result["items"].size(), 1u);
  EXPECT_EQ(result["items"][0]["data"]["word"], "smple");
}

TEST_F(LanguageServerTest, ClosingClearsTheDiagnostics) {
  Initialize();
  Open("a.txt", "plaintext", "smple", 1);
  Notify("textDocument/didClose", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  // Closing sends an empty list, since the editor would otherwise keep the old marks.
  EXPECT_TRUE(LastDiagnostics("a.txt")["diagnostics"].empty());
  EXPECT_TRUE(Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                  {"range", Range(0, 0, 1)}})["result"]
                  .empty());
}

TEST_F(LanguageServerTest, AHugeNumberOfUnknownWordsSaysWhereCheckingStopped) {
  Initialize();
  std::string text;
  // Five words past the limit of 10000, one to a line, so that a word's number is also its line.
  for (int i = 0; i < 10005; ++i) text += "qwrty\n";
  Open("a.txt", "plaintext", text, 1);
  json diagnostics = LastDiagnostics("a.txt")["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 6u) << "five of one word, then where checking stopped";
  EXPECT_EQ(diagnostics.back()["code"], "checking-stopped");
  EXPECT_EQ(diagnostics.back()["range"], Range(10000, 0, 5));
  // 0 lifts the limit on repeats but not the limit on words in all.
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"maxRepeatsPerWord", 0}}}}}});
  diagnostics = LastDiagnostics("a.txt")["diagnostics"];
  // The 10000 words that may be reported, and one diagnostic that says where checking stopped.
  ASSERT_EQ(diagnostics.size(), 10001u);
  EXPECT_EQ(diagnostics.back()["code"], "checking-stopped");
  EXPECT_EQ(diagnostics.back()["range"], Range(10000, 0, 5));
}

TEST_F(LanguageServerTest, AWordIsReportedAtMostMaxRepeatsPerWordTimesAFile) {
  Initialize({{"maxRepeatsPerWord", 2}});
  // Repeats are counted by exact spelling: "qwrty" comes three times and is cut to two, while
  // "Qwrty" and the two "smple" stay within their own counts.
  Open("a.txt", "plaintext", "qwrty smple qwrty Qwrty qwrty smple", 1);
  std::vector<std::string> reported;
  const json published = LastDiagnostics("a.txt");
  for (const json& diagnostic : published["diagnostics"]) reported.push_back(diagnostic["data"]["word"]);
  EXPECT_EQ(reported, (std::vector<std::string>{"qwrty", "smple", "qwrty", "Qwrty", "smple"}))
      << "the third qwrty is left out; Qwrty is written otherwise";
  // Six is above both the 2 set here and the default of 5, so six diagnostics later can only mean
  // that there is no limit.
  Open("b.txt", "plaintext", "qwrty qwrty qwrty qwrty qwrty qwrty", 1);
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"maxRepeatsPerWord", 0}}}}}});
  EXPECT_EQ(LastDiagnostics("b.txt")["diagnostics"].size(), 6u) << "0: every occurrence";
}

}  // namespace
}  // namespace quenvar::lsp

namespace quenvar::lsp {
namespace {

TEST_F(LanguageServerTest, ACodeActionAtOneWordIsAboutThatWordOnly) {
  Initialize();
  // "smple" lies at columns 2 to 7 and "relase" at 8 to 14, so a cursor at 10 is in the second
  // word.
  Open("a.txt", "plaintext", "a smple relase here", 1);
  const json diagnostics = LastDiagnostics("a.txt")["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 2u);
  // As Kate and lsp-mode ask: a cursor in 'relase', every diagnostic of the line along.
  const json actions = Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                           {"range", Range(0, 10, 10)},
                                                           {"context", {{"diagnostics", diagnostics}}}})["result"];
  ASSERT_FALSE(actions.empty());
  for (const json& action : actions) {
    EXPECT_NE(action["title"].get<std::string>().find("'relase'"), std::string::npos) << action["title"];
    // Though the client sent both diagnostics, each action is tied to the one it solves.
    EXPECT_EQ(action["diagnostics"], json::array({diagnostics[1]}));
  }
  // A range over both takes both, in order.
  const json both = Request("textDocument/codeAction", {{"textDocument", {{"uri", Uri("a.txt")}}},
                                                        {"range", Range(0, 0, 19)}})["result"];
  // The range takes in the whole line of 19 columns: the list opens with a fix for the first word
  // and closes with the last command for the second.
  EXPECT_EQ(both.front()["title"].get<std::string>().find("Change 'smple'"), 0u);
  EXPECT_EQ(both.back()["title"], "Ignore 'relase' in this file");
}

TEST_F(LanguageServerTest, ThePositionEncodingSettingServesAClientThatOffersNone) {
  const json reply = Initialize({{"positionEncoding", "utf-8"}});
  // With no offer from the client the setting decides, already in the initialize reply.
  EXPECT_EQ(reply["result"]["capabilities"]["positionEncoding"], "utf-8");
  Open("a.txt", "plaintext", "\xF0\x9F\x98\x80 \xC3\xA9 smple", 1);
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 8, 13));
  // Set later, on another channel: the positions are sent again, counted anew.
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"positionEncoding", "utf-32"}}}}}});
  // Counted in code points, the emoji, the accented letter and two spaces are four, so the range
  // moves from 8 to 4 though the text is the same.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 4, 9));
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 2}}},
                                    {"contentChanges", {{{"range", Range(0, 4, 4)}, {"text", "x"}}}}});
  // The edit at column 4 was read in the new encoding too; read as bytes, it would have landed
  // right after the emoji.
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"xsmple"}));
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 4, 10));
  // A project's file does not say how the editor counts.
  dir_.WriteFile("project/.quenvar.json", R"({"positionEncoding": "utf-16", "severity": "error"})");
  Notify("textDocument/didSave", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  // The severity shows that the project file was read, so the unchanged range below means that its
  // encoding was passed over.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["severity"], 1);
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 4, 10));
}

TEST_F(LanguageServerTest, TheClientsOfferComesBeforeTheSetting) {
  // The client offers UTF-16 alone, so the setting of UTF-32 has no effect.
  const json reply = Initialize({{"positionEncoding", "utf-32"}}, {{"general", {{"positionEncodings", {"utf-16"}}}}});
  EXPECT_EQ(reply["result"]["capabilities"]["positionEncoding"], "utf-16");
  Open("a.txt", "plaintext", "\xF0\x9F\x98\x80 smple", 1);
  // Two units for the emoji and one for the space put the word at 3; in UTF-32 it would be at 2.
  EXPECT_EQ(LastDiagnostics("a.txt")["diagnostics"][0]["range"], Range(0, 3, 8));
}

TEST_F(LanguageServerTest, LanguageIdsEditorsSendAreKnownAndAnUnknownOneIsPlainText) {
  // Canonical names are listed, while the documents below are opened under other ones, "c++" and
  // "md".
  Initialize({{"languages", {"cpp", "markdown", "klingon"}}});
  const std::string code = "use(nullptr); // a smple `wrld`\n";
  Open("a.cc", "c++", code);       // Emacs's name for it
  Open("b.md", "md", "`smple` wrld");
  Open("c.x", "klingon", code);
  Open("d.x", "klingon", code);
  // Treated as C++: the keyword is known, and backquotes in a comment do not hide a word.
  EXPECT_EQ(FlaggedWords("a.cc"), (Words{"smple", "wrld"}));
  // Treated as Markdown: the code span hides "smple".
  EXPECT_EQ(FlaggedWords("b.md"), (Words{"wrld"}));
  // The same text as a.cc, but checked as plain text, where "nullptr" is a word like any other.
  EXPECT_EQ(FlaggedWords("c.x"), (Words{"nullptr", "smple", "wrld"}));
  const std::string log = log_.str();
  // Two documents came with this id; looking for a second line after the first shows that it was
  // logged once.
  const size_t first = log.find("languageId 'klingon'");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("languageId 'klingon'", first + 1), std::string::npos) << "logged twice: " << log;
  EXPECT_EQ(log.find("'c++'"), std::string::npos) << log;
}

TEST_F(LanguageServerTest, ADocumentsProjectIsTheNearestMarkedFolderAboveIt) {
  Initialize();
  // A repository inside the workspace, with words of its own, and a folder without any.
  std::filesystem::create_directories(Workspace() / "repo" / ".git");
  // The document lies two folders below the mark, so the search has to climb.
  std::filesystem::create_directories(Workspace() / "repo" / "docs" / "deep");
  std::filesystem::create_directories(Workspace() / "loose");
  dir_.WriteFile("project/repo/.quenvar-words", "wrld\n");
  dir_.WriteFile("project/repo/.quenvar.json", R"({"severity": "error"})");
  Open("repo/docs/deep/a.md", "markdown", "smple wrld");
  Open("loose/b.md", "markdown", "smple wrld");
  // The word list and the severity of the inner repository hold for its document, and the one in
  // the loose folder sees neither.
  EXPECT_EQ(FlaggedWords("repo/docs/deep/a.md"), (Words{"smple"}));
  EXPECT_EQ(LastDiagnostics("repo/docs/deep/a.md")["diagnostics"][0]["severity"], 1);
  EXPECT_EQ(FlaggedWords("loose/b.md"), (Words{"smple", "wrld"}));
  EXPECT_EQ(LastDiagnostics("loose/b.md")["diagnostics"][0]["severity"], 3);

  auto add = [&](const std::string& name) {
    return Request("workspace/executeCommand",
                   {{"command", kAddToProjectCommand}, {"arguments", {"smple", Uri(name)}}});
  };
  EXPECT_TRUE(add("repo/docs/deep/a.md")["result"].is_null());
  EXPECT_EQ(ReadText(Workspace() / "repo" / ".quenvar-words"), "wrld\nsmple\n");
  // The word went to the marked folder itself, not to one passed on the way up.
  EXPECT_FALSE(std::filesystem::exists(Workspace() / "repo" / "docs" / ".quenvar-words"));
  EXPECT_EQ(FlaggedWords("repo/docs/deep/a.md"), Words{});
  // Adding to one project leaves the other project's documents as they were.
  EXPECT_EQ(FlaggedWords("loose/b.md"), (Words{"smple", "wrld"}));
  // Without a mark the workspace folder is the project.
  EXPECT_TRUE(add("loose/b.md")["result"].is_null());
  EXPECT_EQ(ReadText(Workspace() / ".quenvar-words"), "smple\n");
  EXPECT_EQ(FlaggedWords("loose/b.md"), (Words{"wrld"}));
}

TEST_F(LanguageServerTest, AFileTheServerCannotUseIsToldInTheEditorOnce) {
  // Searches all of sent_ at each call, so the counts below are totals since the start.
  auto notices = [this] {
    std::vector<json> found;
    for (const json& message : sent_) {
      if (message.value("method", "") == "window/showMessage") found.push_back(message["params"]);
    }
    return found;
  };
  // Names a file that does not exist yet; it is written further down.
  const std::string missing = (dir_.path() / "gone.txt").string();
  // Stops short of `initialized`, so there is no configuration request and no hold on checks.
  Request("initialize", {{"rootUri", "file://" + Workspace().string()},
                         {"capabilities", json::object()},
                         {"initializationOptions", {{"wordList", missing}}}});
  Open("a.txt", "plaintext", "smple", 1);
  server_.CheckPending(true);
  ASSERT_EQ(notices().size(), 1u);
  // 1 is Error in the protocol: without its word list the server cannot check at all. The two
  // problems further down are told as 2, Warning.
  EXPECT_EQ(notices()[0]["type"], 1);
  EXPECT_NE(notices()[0]["message"].get<std::string>().find(missing), std::string::npos);
  EXPECT_TRUE(LastDiagnostics("a.txt")["diagnostics"].empty());  // still serving: an answer
  Notify("textDocument/didChange", {{"textDocument", {{"uri", Uri("a.txt")}, {"version", 2}}},
                                    {"contentChanges", {{{"text", "smple wrld"}}}}});
  // The edit made the server look at the files again, and the same problem was not shown a second
  // time.
  EXPECT_EQ(notices().size(), 1u);

  // The list comes: checking starts; a broken project file and a missing weights file are told.
  dir_.WriteFile("gone.txt", kWords);
  dir_.WriteFile("project/.quenvar.json", R"({"severity": )");
  // One message does it all: the new settings name a missing weights file, and the check that
  // follows finds the word list and the broken project file.
  Notify("workspace/didChangeConfiguration",
         {{"settings", {{"quenvar", {{"weights", (dir_.path() / "none.INI").string()}}}}}});
  EXPECT_EQ(FlaggedWords("a.txt"), (Words{"smple", "wrld"}));
  // One notice from before and two new ones.
  ASSERT_EQ(notices().size(), 3u);
  EXPECT_EQ(notices()[1]["type"], 2);
  EXPECT_EQ(notices()[2]["type"], 2);
  // Joined, so that the test does not depend on which of the two is told first.
  const std::string told = notices()[1]["message"].get<std::string>() + notices()[2]["message"].get<std::string>();
  EXPECT_NE(told.find("none.INI"), std::string::npos) << told;
  EXPECT_NE(told.find(".quenvar.json is no valid JSON"), std::string::npos) << told;
}

TEST_F(LanguageServerTest, NothingIsSentAgainWhenNothingChanged) {
  Initialize({}, json::object(), {{"severity", "warning"}});
  Open("a.txt", "plaintext", "smple", 1);
  const int before = PublishCount();
  // What eglot sends after opening: the settings it gave already.
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"severity", "warning"}}}}}});
  // A save forces a full check. Its result equals what was sent last, at the same version, so
  // nothing goes out.
  Notify("textDocument/didSave", {{"textDocument", {{"uri", Uri("a.txt")}}}});
  EXPECT_EQ(PublishCount(), before);
  Notify("workspace/didChangeConfiguration", {{"settings", {{"quenvar", {{"severity", "error"}}}}}});
  // A changed severity does alter the diagnostics, which shows that the silence above came from
  // their being the same.
  EXPECT_EQ(PublishCount(), before + 1);
  // Asked by editors whatever is advertised: an empty answer, not an error.
  EXPECT_EQ(Request("textDocument/documentSymbol", {{"textDocument", {{"uri", Uri("a.txt")}}}})["result"],
            json::array());
}

TEST_F(LanguageServerTest, AConfigurationErrorIsLoggedOnlyFromAnEditorThatSaysItCanAnswer) {
  Initialize(json::object(), json::object(), json::value_t::discarded);
  // This client did not say it could answer, so its error is expected and leaves no line.
  EXPECT_EQ(log_.str().find("settings"), std::string::npos) << log_.str();

  // Shares the list and the log with the first server; the check above has shown that the log
  // holds no such line yet.
  LanguageServer other([this](const std::string& message) { sent_.push_back(json::parse(message)); }, log_);
  other.HandleMessage(json({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                            {"params", {{"capabilities", {{"workspace", {{"configuration", true}}}}},
                                        {"initializationOptions", {{"wordList", word_list_}}}}}})
                          .dump());
  other.HandleMessage(R"({"jsonrpc":"2.0","method":"initialized","params":{}})");
  // The newest request in the shared list, and so the one from this second server.
  const json request = LastRequest("workspace/configuration");
  other.HandleMessage(json({{"jsonrpc", "2.0"}, {"id", request["id"]}, {"error", {{"code", -32601}, {"message", "no"}}}})
                          .dump());
  EXPECT_NE(log_.str().find("could not give its quenvar settings"), std::string::npos) << log_.str();
}

}  // namespace
}  // namespace quenvar::lsp
