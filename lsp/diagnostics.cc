/*
 * Turns misspellings into protocol diagnostics, written straight into one JSON string.
 * DiagnosticsText walks them in order, drops repeats and places the commas itself, while the
 * warning that checking stopped is built as a JSON value and then serialized. Byte offsets become
 * protocol positions in the client's encoding through the document. The word and offset kept in
 * each diagnostic's data are what code actions match against later.
 */
#include "lsp/diagnostics.h"

#include <string_view>
#include <unordered_map>

#include "lsp/json_rpc.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

void AppendPosition(std::string& out, Position position) {
  out += "{\"line\":";
  out += std::to_string(position.line);
  out += ",\"character\":";
  out += std::to_string(position.character);
  out += '}';
}

std::string RangeText(const Range& range) {
  std::string text = "{\"start\":";
  AppendPosition(text, range.start);
  text += ",\"end\":";
  AppendPosition(text, range.end);
  text += '}';
  return text;
}

/// The diagnostic that says checking stopped at `next`, the first misspelling not shown.
json StoppedDiagnostic(const TextDocument& document, const Misspelling& next, const DiagnosticStyle& style) {
  return {{"range", RangeJson(document, next.offset, next.offset + next.length, style.encoding)},
          {"severity", 2},
          {"source", "quenvar"},
          {"code", "checking-stopped"},
          {"message", "Checking stopped here: this file has more than " + std::to_string(style.most_shown) +
                          " unknown words"}};
}

}  // namespace

Position PositionFrom(const json& position) {
  return {position.at("line").get<int64_t>(), position.at("character").get<int64_t>()};
}

json RangeJson(const TextDocument& document, size_t begin, size_t end, PositionEncoding encoding) {
  const Range range = document.RangeOf(begin, end, encoding);
  return {{"start", {{"line", range.start.line}, {"character", range.start.character}}},
          {"end", {{"line", range.end.line}, {"character", range.end.character}}}};
}

std::string DiagnosticMessage(const Misspelling& misspelling) {
  std::string message = "Unknown word '" + misspelling.word + "'";
  if (!misspelling.suggestion.empty()) message += ": did you mean '" + misspelling.suggestion + "'?";
  return message;
}

std::string JsonString(const std::string& text) {
  // Non-ASCII text stays as UTF-8. The replace handler matters: by default dump throws on bytes
  // that are not valid UTF-8.
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string DiagnosticsText(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                            const DiagnosticStyle& style) {
  std::string out = "[";
  // The keys are views of the words in `misspellings`, so nothing is copied. Words count as
  // written: "Smple" and "smple" are counted apart.
  std::unordered_map<std::string_view, size_t> repeats;
  size_t shown = 0;
  for (const Misspelling& misspelling : misspellings) {
    // A repeat left out does not add to shown. A limit of 0 skips the counting altogether.
    if (style.max_repeats > 0 && ++repeats[misspelling.word] > style.max_repeats) continue;
    if (out.size() > 1) out += ',';
    // With most_shown at 2, the third misspelling that is not a dropped repeat gets the warning in
    // place of its own diagnostic. shown then ends at 3, which keeps the test after the loop from
    // adding a second warning.
    if (shown++ == style.most_shown) {
      out += Serialize(StoppedDiagnostic(document, misspelling, style));
      break;
    }
    const std::string range =
        RangeText(document.RangeOf(misspelling.offset, misspelling.offset + misspelling.length, style.encoding));
    out += "{\"range\":";
    out += range;
    out += ",\"severity\":";
    out += std::to_string(style.severity);
    out += R"(,"source":"quenvar","code":"unknown-word","message":)";
    out += JsonString(DiagnosticMessage(misspelling));
    out += R"(,"data":{"word":)";
    out += JsonString(misspelling.word);
    out += ",\"offset\":";
    out += std::to_string(misspelling.offset);
    out += ",\"range\":";
    out += range;
    out += "}}";
  }
  // Repeats left out may hide that checking stopped: the checker gave one
  // past the most shown, so it was cut, and the last it gave says where.
  if (shown <= style.most_shown && misspellings.size() > style.most_shown) {
    // With most_shown 2 and max_repeats 1, "smple" three times shows one diagnostic, yet three
    // were given, so the warning goes on the third.
    if (out.size() > 1) out += ',';
    out += Serialize(StoppedDiagnostic(document, misspellings.back(), style));
  }
  out += ']';
  return out;
}

}  // namespace quenvar::lsp
