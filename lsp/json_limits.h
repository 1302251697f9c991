// Reading JSON that comes from outside (the editor's messages, a project's
// settings file) with its nesting and its number of values bounded at parse,
// so that nothing later copies, prints or walks a value deep enough to run
// out of stack, or holds one whose tree costs many times its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {

/// The deepest nesting taken: the protocol's messages nest some eight
/// levels, settings objects fewer.
inline constexpr int kMaxJsonDepth = 64;
/// The most values taken in one text: a code action request that sends back
/// ten thousand diagnostics holds some 200,000. Each costs some 60 bytes.
inline constexpr size_t kMaxJsonValues = 1'000'000;

/// What parsing gave: the value, or why there is none.
struct BoundedJson {
  nlohmann::json value;
  std::string problem;  ///< empty when `value` was read
};

/// `text` parsed (comments allowed when `with_comments`), refused with a
/// problem when it is no JSON or no UTF-8, nests deeper than kMaxJsonDepth,
/// or holds more than kMaxJsonValues values. Never throws, out of memory
/// included.
BoundedJson ParseBoundedJson(std::string_view text, bool with_comments = false);

}  // namespace quenvar::lsp
