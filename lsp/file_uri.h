// Turning file: URIs into paths.
#pragma once

#include <string>
#include <string_view>

namespace quenvar::lsp {

/// The local path of a file: URI ("file:///home/a%20b" gives "/home/a b");
/// empty for any other URI, a remote host, or an escape that hides a NUL.
std::string PathOfFileUri(std::string_view uri);

}  // namespace quenvar::lsp
