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

/// The JSON text of an array with one diagnostic for each misspelling,
/// source "quenvar", with the word, its byte offset and its range in `data`,
/// so that a code action can find the word again in the server's own text.
/// Written directly as text: a long document's thousands of diagnostics
/// are sent after every edit, and building them as JSON values first would
/// cost more than checking the edit.
std::string DiagnosticsText(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                            const SpellChecker& checker, int severity, PositionEncoding encoding);

/// `text` as a JSON string, quoted and escaped; bytes that are no UTF-8
/// are replaced.
std::string JsonString(const std::string& text);

}  // namespace quenvar::lsp
