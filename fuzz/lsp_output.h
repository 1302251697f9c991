// What the language server wrote, read back by the fuzz targets that drive it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "lsp/message_framing.h"

namespace quenvar::fuzz {

/// Every message in the server's `output`, in order; fails on a frame cut
/// off or malformed, and on a body that is no JSON.
inline std::vector<nlohmann::json> SentMessages(const std::string& output, const std::string& context) {
  std::istringstream in(output);
  std::vector<nlohmann::json> messages;
  for (;;) {
    const lsp::Frame frame = lsp::ReadFrame(in);
    if (frame.kind == lsp::Frame::Kind::kEnd) {
      if (!frame.problem.empty()) Fail("output cut off: " + frame.problem, context);
      return messages;
    }
    if (frame.kind != lsp::Frame::Kind::kMessage) Fail("a malformed frame in the output", context);
    messages.push_back(nlohmann::json::parse(frame.body, nullptr, false));
    if (messages.back().is_discarded()) Fail("output that is no JSON: " + frame.body, context);
  }
}

}  // namespace quenvar::fuzz
