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

json DiagnosticsJson(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                     const SpellChecker& checker, int severity, PositionEncoding encoding) {
  json diagnostics = json::array();
  for (const Misspelling& misspelling : misspellings) {
    json range = RangeJson(document, misspelling.offset, misspelling.offset + misspelling.length, encoding);
    diagnostics.push_back({
        {"range", range},
        {"severity", severity},
        {"source", "quenvar"},
        {"code", "unknown-word"},
        {"message", DiagnosticMessage(misspelling.word, checker.SuggestionsOf(misspelling.word))},
        {"data", {{"word", misspelling.word}, {"offset", misspelling.offset}, {"range", range}}},
    });
  }
  return diagnostics;
}

}  // namespace quenvar::lsp
