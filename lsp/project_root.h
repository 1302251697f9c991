// Which folder a document's project words and settings belong to.
#pragma once

#include <string>

namespace quenvar::lsp {

/// The project root of the document at `document_path`: the nearest folder
/// at or above the document's own that holds `.quenvar-words`,
/// `.quenvar.json` or `.git`; `workspace_root` (which may be empty) when
/// none does or the document has no path.
std::string ProjectRootOf(const std::string& document_path, const std::string& workspace_root);

}  // namespace quenvar::lsp
