// Which vocabularies a document's words are accepted from, by the language
// it is written in: the words of its trade, and English beyond the word list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvar::lsp {

/// The names of the vocabularies (files beside the word list) that accept
/// words in a document of `canonical_id` (a result of CanonicalLanguageId):
/// those of every document, then the language's own.
std::vector<std::string> VocabulariesFor(std::string_view canonical_id);

}  // namespace quenvar::lsp
