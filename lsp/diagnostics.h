// Misspellings as protocol diagnostics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document_checker.h"
#include "lsp/text_document.h"

namespace quenvar::lsp {

/// The position a protocol position object gives; throws nlohmann's
/// exceptions when it is no such object.
Position PositionFrom(const nlohmann::json& position);

/// The protocol range of bytes [begin, end) of `document`.
nlohmann::json RangeJson(const TextDocument& document, size_t begin, size_t end, PositionEncoding encoding);

/// The message of a misspelling: the word, and its best suggestion if any.
std::string DiagnosticMessage(const Misspelling& misspelling);

/// How a client gets its diagnostics.
struct DiagnosticStyle {
  int severity = 3;  ///< 1 error, 2 warning, 3 information, 4 hint
  PositionEncoding encoding = PositionEncoding::kUtf16;
  size_t most_shown = SIZE_MAX;  ///< past this many, one diagnostic says checking stopped
  size_t max_repeats = 0;        ///< diagnostics for one word as written, at most; 0 for every one
};

/// The JSON text of an array with one diagnostic for each misspelling,
/// source "quenvar", with the word, its byte offset and its range in `data`,
/// so that a code action can find the word again in the server's own text.
/// A word's occurrences past `style.max_repeats` are left out. Past
/// `style.most_shown` misspellings shown, the next gives a warning that
/// checking stopped there instead. Written directly as text: a long
/// document's thousands of diagnostics are sent after every edit, and
/// building them as JSON values first would cost more than checking the edit.
std::string DiagnosticsText(const TextDocument& document, const std::vector<Misspelling>& misspellings,
                            const DiagnosticStyle& style);

/// `text` as a JSON string, quoted and escaped; bytes that are no UTF-8
/// are replaced.
std::string JsonString(const std::string& text);

}  // namespace quenvar::lsp
