// Misspellings as protocol diagnostics.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/spell_checker.h"
#include "lsp/text_document.h"

namespace quenvar::lsp {

/// The protocol range of bytes [begin, end) of `document`.
nlohmann::json RangeJson(const TextDocument& document, size_t begin, size_t end, PositionEncoding encoding);

/// The message of a misspelling: the word, and the best suggestion if any.
std::string DiagnosticMessage(const std::string& word, const std::vector<std::string>& suggestions);

/// One diagnostic for each misspelling, source "quenvar", with the word,
/// its byte offset and its range in `data`, so that a code action can find
/// the word again in the server's own text.
nlohmann::json DiagnosticsJson(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                               const SpellChecker& checker, int severity, PositionEncoding encoding);

}  // namespace quenvar::lsp
