"""A small language-server client for tests: runs the server as a child
process and speaks JSON-RPC with Content-Length framing to it."""

import json
import os
import queue
import subprocess
import threading
import time


class LspClient:
    """One server process; messages it sends are collected by a thread."""

    def __init__(self, command, env=None, cwd=None):
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=env, cwd=cwd)
        self.received = []
        self._queue = queue.Queue()
        self._next_id = 1
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self._stderr = []
        self._stderr_reader = threading.Thread(
            target=lambda: self._stderr.append(self.process.stderr.read()), daemon=True)
        self._stderr_reader.start()

    def _read(self):
        stream = self.process.stdout
        while True:
            length = None
            while True:
                line = stream.readline()
                if not line:
                    self._queue.put(None)
                    return
                line = line.strip()
                if not line:
                    break
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length":
                    length = int(value)
            body = stream.read(length)
            self._queue.put(json.loads(body))

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.send_raw(b"Content-Length: %d\r\n\r\n%s" % (len(body), body))

    def notify(self, method, params=None):
        self.send({"jsonrpc": "2.0", "method": method, "params": params or {}})

    def request(self, method, params=None, timeout=120):
        """Sends a request and returns its reply (result or error)."""
        request_id = self._next_id
        self._next_id += 1
        self.send({"jsonrpc": "2.0", "id": request_id, "method": method, "params": params})
        return self.wait_for(lambda m: m.get("id") == request_id and "method" not in m, timeout)

    def wait_for(self, predicate, timeout=120):
        """The first message, received before or within `timeout`, that fits."""
        for message in self.received:
            if predicate(message):
                self.received.remove(message)
                return message
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no fitting message within %s s; stderr: %s" % (timeout, self.stderr()))
            try:
                message = self._queue.get(timeout=left)
            except queue.Empty:
                continue
            if message is None:
                raise AssertionError("the server ended; stderr: %s" % self.stderr())
            if predicate(message):
                return message
            self.received.append(message)

    def diagnostics(self, uri, version=None, timeout=120):
        def fits(m):
            return (m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == uri
                    and (version is None or m["params"].get("version") == version))
        return self.wait_for(fits, timeout)["params"]

    def close_input(self):
        self.process.stdin.close()

    def wait(self, timeout=120):
        return self.process.wait(timeout=timeout)

    def stderr(self):
        """Everything the server wrote to standard error; waits for the
        reader to take the last of it once the server has ended."""
        if self.process.poll() is not None:
            self._stderr_reader.join(timeout=30)
        return b"".join(self._stderr).decode(errors="replace")
