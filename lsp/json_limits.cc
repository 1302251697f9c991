#include "lsp/json_limits.h"

#include <new>

namespace quenvar::lsp {

using nlohmann::json;

BoundedJson ParseBoundedJson(std::string_view text, bool with_comments) {
  // The parser itself keeps its own stack, so any depth is safe to parse;
  // the callback refuses what goes too deep or too far as it comes, and
  // nothing refused is kept.
  bool too_deep = false;
  size_t values = 0;
  const json::parser_callback_t bound = [&](int depth, json::parse_event_t event, json&) {
    if (event != json::parse_event_t::value && event != json::parse_event_t::object_start &&
        event != json::parse_event_t::array_start) {
      return true;
    }
    too_deep = too_deep || depth >= kMaxJsonDepth;
    ++values;
    return !too_deep && values <= kMaxJsonValues;
  };
  BoundedJson parsed;
  try {
    parsed.value = json::parse(text, bound, false, with_comments);
  } catch (const std::bad_alloc&) {
    return {nullptr, "out of memory"};
  }
  // A refused value may have left the whole text discarded: say why first.
  if (too_deep) return {nullptr, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  if (values > kMaxJsonValues) return {nullptr, "more than " + std::to_string(kMaxJsonValues) + " values"};
  if (parsed.value.is_discarded()) return {nullptr, "no valid JSON (or no valid UTF-8)"};
  return parsed;
}

}  // namespace quenvar::lsp
