#include "lsp/diagnostics.h"

namespace quenvar::lsp {

using nlohmann::json;

json RangeJson(const TextDocument& document, size_t begin, size_t end, PositionEncoding encoding) {
  const Position start = document.PositionOf(begin, encoding);
  const Position stop = document.PositionOf(end, encoding);
  return {{"start", {{"line", start.line}, {"character", start.character}}},
          {"end", {{"line", stop.line}, {"character", stop.character}}}};
}

std::string DiagnosticMessage(const std::string& word, const std::vector<std::string>& suggestions) {
  std::string message = "Unknown word '" + word + "'";
  if (!suggestions.empty()) message += ": did you mean '" + suggestions.front() + "'?";
  return message;
}

std::string JsonString(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

void AppendPosition(std::string& out, Position position) {
  out += "{\"line\":";
  out += std::to_string(position.line);
  out += ",\"character\":";
  out += std::to_string(position.character);
  out += '}';
}

}  // namespace

std::string DiagnosticsText(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                            const SpellChecker& checker, int severity, PositionEncoding encoding) {
  std::string out = "[";
  for (const Misspelling& misspelling : misspellings) {
    std::string range = "{\"start\":";
    AppendPosition(range, document.PositionOf(misspelling.offset, encoding));
    range += ",\"end\":";
    AppendPosition(range, document.PositionOf(misspelling.offset + misspelling.length, encoding));
    range += '}';
    if (out.size() > 1) out += ',';
    out += "{\"range\":";
    out += range;
    out += ",\"severity\":";
    out += std::to_string(severity);
    out += R"(,"source":"quenvar","code":"unknown-word","message":)";
    out += JsonString(DiagnosticMessage(misspelling.word, checker.SuggestionsOf(misspelling.word)));
    out += R"(,"data":{"word":)";
    out += JsonString(misspelling.word);
    out += ",\"offset\":";
    out += std::to_string(misspelling.offset);
    out += ",\"range\":";
    out += range;
    out += "}}";
  }
  out += ']';
  return out;
}

}  // namespace quenvar::lsp
