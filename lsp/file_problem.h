// What the server tells the user when a file it reads fails.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace quenvar::lsp {

/// One line for the user about `error`, met while reading the file at `path`:
/// the error's own message where it names the file (FileOpenError), else one
/// that does; then `consequence`, what the server does meanwhile and how the
/// user puts it right.
std::string FileProblem(const std::string& path, const std::exception& error,
                        std::string_view consequence);

}  // namespace quenvar::lsp
