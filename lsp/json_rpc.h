// JSON-RPC 2.0 messages: error codes and the shapes of replies.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {

/// The error codes of JSON-RPC and the language server protocol.
enum class ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

/// A request that fails with `code`: thrown by a method, answered as an error.
struct RequestError {
  ErrorCode code;
  std::string message;
};

/// A successful reply to the request `id`.
nlohmann::json ResultMessage(const nlohmann::json& id, nlohmann::json result);
/// An error reply to the request `id` (null when it could not be read).
nlohmann::json ErrorMessage(const nlohmann::json& id, ErrorCode code, const std::string& message);
/// A notification.
nlohmann::json NotificationMessage(const std::string& method, nlohmann::json params);
/// A request from the server to the client.
nlohmann::json RequestMessage(const nlohmann::json& id, const std::string& method, nlohmann::json params);

/// The member at `path` below `value`, or null when any step is missing;
/// a reference into `value`, never a copy of what may be a large tree.
const nlohmann::json& Member(const nlohmann::json& value, std::initializer_list<const char*> path);

/// `message` as compact text; text that is no valid UTF-8 is replaced, so
/// writing never throws.
std::string Serialize(const nlohmann::json& message);

}  // namespace quenvar::lsp
