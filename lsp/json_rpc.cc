/*
 * Builds JSON-RPC 2.0 messages, looks up nested members without copying them, and writes messages
 * as text.
 */
#include "lsp/json_rpc.h"

namespace quenvar::lsp {

using nlohmann::json;

const json& Member(const json& value, std::initializer_list<const char*> path) {
  // Static, so the reference returned for a missing step stays valid after the call.
  static const json kMissing;
  const json* at = &value;
  for (const char* key : path) {
    if (!at->is_object()) return kMissing;
    const auto found = at->find(key);
    if (found == at->end()) return kMissing;
    at = &*found;
  }
  // An empty path gives `value` itself, and a member that holds null looks the same as a missing
  // one.
  return *at;
}

json ResultMessage(const json& id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json ErrorMessage(const json& id, ErrorCode code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

json NotificationMessage(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json RequestMessage(const json& id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

std::string Serialize(const json& message) {
  // Indent -1 keeps the text on one line, and the replace handler stands in for the default one,
  // which throws on invalid UTF-8.
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace quenvar::lsp
