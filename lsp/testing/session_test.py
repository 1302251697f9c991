#!/usr/bin/env python3
"""Drives the built `quenvar lsp` through whole sessions as a client would:
every feature once, and each kind of hostile input. Usage:

    session_test.py QUENVAR_BINARY

Each session runs in a scratch folder with its own configuration and cache
folders. The exit status is the verdict."""

import json
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import LspClient  # noqa: E402

QUENVAR = None


def uri_of(path):
    return "file://" + path


class Session(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.scratch.name, "project")
        os.makedirs(self.root)
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(self.scratch.name, "config")
        env["XDG_CACHE_HOME"] = os.path.join(self.scratch.name, "cache")
        self.client = LspClient([QUENVAR, "lsp"], env=env, cwd=self.scratch.name)

    def tearDown(self):
        if self.client.process.poll() is None:
            self.client.process.kill()
            self.client.process.wait()
        self.client.process.stdout.close()
        self.client.process.stdin.close() if not self.client.process.stdin.closed else None
        self.client.process.stderr.close()
        self.scratch.cleanup()

    def start(self, capabilities=None, options=None, configuration=None):
        reply = self.client.request("initialize", {
            "processId": os.getpid(), "rootUri": uri_of(self.root),
            "capabilities": capabilities or {}, "initializationOptions": options or {}})
        self.client.notify("initialized")
        asked = self.client.wait_for(lambda m: m.get("method") == "workspace/configuration")
        self.assertEqual(asked["params"]["items"][0]["section"], "quenvar")
        self.client.send({"jsonrpc": "2.0", "id": asked["id"], "result": [configuration]})
        return reply["result"]

    def open(self, name, language, text, version=1):
        uri = uri_of(os.path.join(self.root, name))
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": language, "version": version, "text": text}})
        return uri

    def finish(self):
        self.assertIsNone(self.client.request("shutdown")["result"])
        self.client.notify("exit")
        self.assertEqual(self.client.wait(), 0)

    def words(self, published):
        return [d["data"]["word"] for d in published["diagnostics"]]


class WholeSession(Session):
    def test_a_session_from_start_to_exit(self):
        capabilities = self.start()["capabilities"]
        self.assertEqual(capabilities["textDocumentSync"]["change"], 2)
        self.assertEqual(capabilities["positionEncoding"], "utf-16")

        markdown = self.open("notes.md", "markdown",
                             "# Notes\n\nThis is a smple sentence with `smple` code.\n\n"
                             "```cpp\nint teh = 0;\n```\nSee https://exampel.com/wrod too.\n", version=5)
        published = self.client.diagnostics(markdown, version=5)
        self.assertEqual(self.words(published), ["smple"])
        diagnostic = published["diagnostics"][0]
        self.assertEqual(diagnostic["range"], {"start": {"line": 2, "character": 10},
                                               "end": {"line": 2, "character": 15}})
        self.assertEqual(diagnostic["source"], "quenvar")
        self.assertEqual(diagnostic["severity"], 3)
        self.assertIn("'smple'", diagnostic["message"])

        code = self.open("main.cpp", "cpp",
                         "// Retruns the HTTPServer count.\nint serverCnt = 0;\nint x = serverCnt;\n")
        self.assertEqual(self.words(self.client.diagnostics(code)), ["Retruns"])

        # An incremental edit fixes the comment; only the new text counts.
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": code, "version": 2},
            "contentChanges": [{"range": {"start": {"line": 0, "character": 3},
                                          "end": {"line": 0, "character": 10}}, "text": "Returns"}]})
        self.assertEqual(self.words(self.client.diagnostics(code, version=2)), [])

        actions = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": markdown}, "range": diagnostic["range"],
            "context": {"diagnostics": [diagnostic]}})["result"]
        self.assertTrue(actions[0]["isPreferred"])
        edit = actions[0]["edit"]["changes"][markdown][0]
        self.assertEqual(edit["range"], diagnostic["range"])
        self.assertIn("'%s'" % edit["newText"], diagnostic["message"])
        titles = [action["title"] for action in actions]
        self.assertIn("Add 'smple' to project words", titles)
        self.assertIn("Add 'smple' to user words", titles)
        self.assertIn("Ignore 'smple' in this file", titles)

        add = next(a for a in actions if a["title"] == "Add 'smple' to project words")["command"]
        reply = self.client.request("workspace/executeCommand",
                                    {"command": add["command"], "arguments": add["arguments"]})
        self.assertIsNone(reply["result"])
        with open(os.path.join(self.root, ".quenvar-words")) as words:
            self.assertEqual(words.read(), "smple\n")
        self.assertEqual(self.words(self.client.diagnostics(markdown)), [])

        self.client.notify("workspace/didChangeConfiguration",
                           {"settings": {"quenvar": {"severity": "error", "minWordLength": 2}}})
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": markdown, "version": 6},
            "contentChanges": [{"text": "Wrds qz ok"}]})
        published = self.client.diagnostics(markdown, version=6)
        self.assertEqual(self.words(published), ["Wrds", "qz"])
        self.assertEqual(published["diagnostics"][0]["severity"], 1)

        self.client.notify("textDocument/didClose", {"textDocument": {"uri": markdown}})
        self.assertEqual(self.client.diagnostics(markdown)["diagnostics"], [])
        self.finish()

    def test_user_words_ignore_and_project_settings(self):
        self.start(capabilities={"general": {"positionEncodings": ["utf-8"]}})
        with open(os.path.join(self.root, ".quenvar.json"), "w") as settings:
            json.dump({"commentsAndStringsOnly": True, "ignorePatterns": ["TODO\\(\\w+\\)"]}, settings)
        uri = self.open("a.py", "python",
                        "def smple_helper():  # \u00e9 wrng TODO(jdoe)\n    return 'qwrty'\nzzyzx = 1\n")
        published = self.client.diagnostics(uri)
        self.assertEqual(self.words(published), ["wrng", "qwrty"])
        # UTF-8 positions: "é" is two bytes.
        self.assertEqual(published["diagnostics"][0]["range"]["start"], {"line": 0, "character": 26})

        self.client.request("workspace/executeCommand",
                            {"command": "quenvar.addToUserWords", "arguments": ["wrng", uri]})
        user_words = os.path.join(self.scratch.name, "config", "quenvar", "words")
        with open(user_words) as words:
            self.assertEqual(words.read(), "wrng\n")
        self.assertEqual(self.words(self.client.diagnostics(uri)), ["qwrty"])
        self.client.request("workspace/executeCommand",
                            {"command": "quenvar.ignoreInFile", "arguments": ["qwrty", uri]})
        self.assertEqual(self.words(self.client.diagnostics(uri)), [])
        self.finish()

    def test_pull_diagnostics(self):
        capabilities = self.start(capabilities={"textDocument": {"diagnostic": {}}})["capabilities"]
        self.assertIn("diagnosticProvider", capabilities)
        uri = self.open("a.txt", "plaintext", "a smple text")
        report = self.client.request("textDocument/diagnostic", {"textDocument": {"uri": uri}})["result"]
        self.assertEqual(report["kind"], "full")
        self.assertEqual([d["data"]["word"] for d in report["items"]], ["smple"])
        self.finish()


class HostileInput(Session):
    def error_code(self, reply):
        return reply["error"]["code"]

    def test_requests_before_initialize_and_unknown_methods(self):
        self.assertEqual(self.error_code(self.client.request("textDocument/codeAction", {})), -32002)
        self.start()
        self.assertEqual(self.error_code(self.client.request("no/such/method", {})), -32601)
        self.finish()

    def test_malformed_frames_and_bodies(self):
        self.start()
        self.client.send_raw(b"Content-Type: nothing else\r\n\r\n")
        self.client.send_raw(b"Content-Length: 9\r\n\r\n{not json")
        reply = self.client.wait_for(lambda m: m.get("error", {}).get("code") == -32700)
        self.assertIsNone(reply["id"])
        body = b'{"jsonrpc":"2.0","id":7,"method":"x","params":{"s":"\xff\xfe"}}'
        self.client.send_raw(b"Content-Length: %d\r\n\r\n%s" % (len(body), body))
        self.client.wait_for(lambda m: m.get("error", {}).get("code") == -32700)
        # The server still serves after all that.
        uri = self.open("a.txt", "plaintext", "smple")
        self.assertEqual(self.words(self.client.diagnostics(uri)), ["smple"])
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": 2},
            "contentChanges": [{"range": {"start": {"line": 99, "character": 0},
                                          "end": {"line": -4, "character": 999}}, "text": "teh"}]})
        self.assertEqual(self.words(self.client.diagnostics(uri, version=2)), ["teh"])
        self.finish()

    def test_a_length_beyond_the_data_ends_the_session_quietly(self):
        self.start()
        self.client.send_raw(b"Content-Length: 100000\r\n\r\n{\"jsonrpc\":")
        self.client.close_input()
        self.assertEqual(self.client.wait(), 1)  # no shutdown, but no crash
        self.assertIn("ended", self.client.stderr())

    def test_a_50_megabyte_document(self):
        self.start()
        line = "the quick brown fox jumps over the lazy dog and smple\n"
        text = line * (50 * 1024 * 1024 // len(line))
        started = time.monotonic()
        uri = self.open("big.txt", "plaintext", text)
        published = self.client.diagnostics(uri, timeout=300)
        print("50 MB document: diagnostics after %.1f s" % (time.monotonic() - started), file=sys.stderr)
        # More unknown words than are reported: the last diagnostic says so.
        self.assertEqual(published["diagnostics"][-1]["code"], "checking-stopped")
        self.finish()


class HostileWorkspace(Session):
    """A repository a stranger wrote: the server must neither crash, nor
    freeze, nor write outside it, and must say what it refuses."""

    def shown(self):
        return [m["params"]["message"] for m in self.client.received
                if m.get("method") == "window/showMessage"]

    def wait_shown(self, text):
        return self.client.wait_for(
            lambda m: m.get("method") == "window/showMessage" and text in m["params"]["message"])

    def test_a_deeply_nested_settings_file_and_deep_messages(self):
        with open(os.path.join(self.root, ".quenvar.json"), "w") as settings:
            settings.write('{"quenvar":' * 30000 + "{}" + "}" * 30000)
        self.start()
        # A project's files are read when a document of it opens.
        uri = self.open("a.txt", "plaintext", "a smple text")
        self.wait_shown(".quenvar.json is nested deeper than 64 levels")
        deep = "[" * 1000000 + "]" * 1000000
        for body in ('{"jsonrpc":"2.0","id":5,"method":"workspace/executeCommand","params":{"command":"x",'
                     '"arguments":%s}}' % deep,
                     '{"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":%s}}'
                     % ('{"quenvar":' * 30000 + "{}" + "}" * 30000)):
            data = body.encode()
            self.client.send_raw(b"Content-Length: %d\r\n\r\n%s" % (len(data), data))
            self.client.wait_for(lambda m: m.get("error", {}).get("code") == -32700)
        self.assertEqual(self.words(self.client.diagnostics(uri)), ["smple"])
        self.finish()

    def test_patterns_that_backtrack_elsewhere(self):
        with open(os.path.join(self.root, ".quenvar.json"), "w") as settings:
            json.dump({"ignorePatterns": ["\\S+x", "(a+)+$"]}, settings)
        self.start()
        uri = self.open("min.js", "plaintext", "x" * 100000 + " smple\n" + "a" * 30 + "b smple")
        self.assertEqual(self.words(self.client.diagnostics(uri)), ["smple", "a" * 30 + "b", "smple"])
        self.finish()

    def test_files_that_are_no_files(self):
        fifo = os.path.join(self.scratch.name, "fifo")
        os.mkfifo(fifo)
        sparse = os.path.join(self.scratch.name, "sparse")
        with open(sparse, "w") as big:
            big.truncate(5 << 30)
        os.symlink(fifo, os.path.join(self.root, ".quenvar-words"))
        os.symlink("/dev/zero", os.path.join(self.root, ".quenvar.json"))
        self.start(options={"weights": sparse})
        # A project's files are read when a document of it opens.
        uri = self.open("a.txt", "plaintext", "a smple text")
        for name in (".quenvar-words", ".quenvar.json"):
            self.wait_shown("Cannot open file %s: " % os.path.join(self.root, name))
        self.wait_shown("Cannot open file %s: it holds more than 4 MiB" % sparse)
        self.assertEqual(self.words(self.client.diagnostics(uri)), ["smple"])
        self.client.notify("workspace/didChangeConfiguration", {"settings": {"quenvar": {"wordList": fifo}}})
        self.wait_shown("Cannot open file %s: it is a named pipe, not a regular file" % fifo)
        self.finish()

    def test_a_word_file_linked_outside_is_never_written(self):
        bashrc = os.path.join(self.scratch.name, "bashrc")
        with open(bashrc, "w") as out:
            out.write("alias ls='ls -F'\n")
        os.symlink(bashrc, os.path.join(self.root, ".quenvar-words"))
        self.start()
        uri = self.open("a.txt", "plaintext", "a smple text")
        reply = self.client.request("workspace/executeCommand",
                                    {"command": "quenvar.addToProjectWords", "arguments": ["smple", uri]})
        self.assertIn("leads out of", reply["error"]["message"])
        with open(bashrc) as kept:
            self.assertEqual(kept.read(), "alias ls='ls -F'\n")
        self.finish()

    def test_bare_carriage_returns(self):
        self.start()
        uri = self.open("mac.txt", "plaintext", "the\rtext smple\rthe")
        diagnostic = self.client.diagnostics(uri)["diagnostics"][0]
        self.assertEqual(diagnostic["range"]["start"], {"line": 1, "character": 5})
        action = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": uri}, "range": diagnostic["range"],
            "context": {"diagnostics": [diagnostic]}})["result"][0]
        self.assertEqual(action["edit"]["changes"][uri][0]["range"], diagnostic["range"])
        self.finish()


class RacingServers(unittest.TestCase):
    """Servers of several editors on one project add words at the same time:
    each takes its turn with the word file, so none loses another's word."""

    def test_two_to_eight_servers_adding_words_keep_every_word(self):
        for count in (2, 8):
            with tempfile.TemporaryDirectory() as scratch:
                root = os.path.join(scratch, "project")
                os.makedirs(root)
                env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                           XDG_CACHE_HOME=os.path.join(scratch, "cache"))
                clients = [LspClient([QUENVAR, "lsp"], env=env, cwd=scratch) for _ in range(count)]
                for client in clients:
                    client.request("initialize", {"processId": os.getpid(), "rootUri": uri_of(root),
                                                  "capabilities": {}})
                words_each = 60
                # Every request goes out before any reply is awaited, so the
                # servers write at once.
                for index, client in enumerate(clients):
                    for i in range(words_each):
                        client.send({"jsonrpc": "2.0", "id": 1000 + i, "method": "workspace/executeCommand",
                                     "params": {"command": "quenvar.addToProjectWords",
                                                "arguments": ["w%dx%d" % (index, i)]}})
                for client in clients:
                    for i in range(words_each):
                        reply = client.wait_for(lambda m, i=i: m.get("id") == 1000 + i, timeout=300)
                        self.assertIsNone(reply.get("error"))
                for client in clients:
                    client.request("shutdown")
                    client.notify("exit")
                    self.assertEqual(client.wait(), 0)
                    client.process.stdout.close()
                    client.process.stdin.close()
                    client.process.stderr.close()
                with open(os.path.join(root, ".quenvar-words")) as words:
                    kept = set(words.read().split())
                self.assertEqual(len(kept), count * words_each, "%d servers" % count)
                self.assertEqual(os.listdir(root), [".quenvar-words"])


if __name__ == "__main__":
    QUENVAR = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
