#include "lsp/server_loop.h"

#include <poll.h>
#include <unistd.h>

#include <istream>
#include <ostream>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace quenvar::lsp {

bool WaitForStandardInput(std::chrono::milliseconds limit) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, static_cast<int>(limit.count())) != 0;
}

int RunLanguageServer(std::istream& in, std::ostream& out, std::ostream& log, const InputWait& wait_for_input) {
  LanguageServer server([&out](const std::string& message) { WriteFrame(out, message); }, log);
  for (;;) {
    // Edits that arrive together are checked once, when no more wait.
    if (in.rdbuf()->in_avail() <= 0) {
      server.CheckPending();
      if (const auto hold = server.HoldTimeLeft(); hold && !(wait_for_input && wait_for_input(*hold))) {
        server.CheckPending(true);  // no answer came in time: check with what is known
      }
    }
    Frame frame = ReadFrame(in);
    if (frame.kind == Frame::Kind::kEnd) {
      if (!frame.problem.empty()) server.HandleFrameProblem(frame.problem);
      break;
    }
    if (frame.kind == Frame::Kind::kMalformed) {
      server.HandleFrameProblem(frame.problem);
      continue;
    }
    if (frame.kind == Frame::Kind::kOversized) {
      server.HandleFrameProblem(frame.problem);  // before the skip, which may take long
      if (const std::string ended = SkipBody(in, frame.length); !ended.empty()) {
        server.HandleFrameProblem(ended);
        break;
      }
      continue;
    }
    try {
      server.HandleMessage(frame.body);
    } catch (const std::exception& error) {
      // Out of memory, most likely: this message is lost, the session is not.
      server.HandleFrameProblem("a message of " + std::to_string(frame.body.size()) +
                                " bytes could not be handled (" + error.what() + "); dropped");
    }
    if (server.ExitRequested()) break;
  }
  return server.ExitCode();
}

}  // namespace quenvar::lsp
