#include "lsp/server_loop.h"

#include <istream>
#include <ostream>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace quenvar::lsp {

int RunLanguageServer(std::istream& in, std::ostream& out, std::ostream& log) {
  LanguageServer server([&out](const std::string& message) { WriteFrame(out, message); }, log);
  for (;;) {
    // Edits that arrive together are checked once, when no more wait.
    if (in.rdbuf()->in_avail() <= 0) server.CheckPending();
    Frame frame = ReadFrame(in);
    if (frame.kind == Frame::Kind::kEnd) {
      if (!frame.problem.empty()) server.HandleFrameProblem(frame.problem);
      break;
    }
    if (frame.kind == Frame::Kind::kMalformed) {
      server.HandleFrameProblem(frame.problem);
      continue;
    }
    server.HandleMessage(frame.body);
    if (server.ExitRequested()) break;
  }
  return server.ExitCode();
}

}  // namespace quenvar::lsp
