// Replacing a file's contents in one step, so that no failure leaves it half
// written.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quenvar {

/// What the new contents are made from: the old text, or none for a file
/// that does not exist yet.
using FileEdit = std::function<std::string(std::optional<std::string> old_text)>;

/// Replaces the file at `path` by `edit` of its old text: written to a
/// temporary file beside it, flushed to disk and renamed over it, so any
/// failure leaves the old file whole and no temporary behind. A symbolic
/// link stays and its target is replaced; the file's permission bits are
/// kept, and a new file gets those a plain create would give. False, with
/// nothing changed, when the file exists but may not be written or read.
bool UpdateFileAtomically(const std::string& path, const FileEdit& edit);

/// Creates the folder that holds `path`, and any folder above it that is
/// missing, each readable by the user alone, as configuration folders are.
/// True when the folder exists afterwards.
bool CreateFoldersFor(const std::string& path);

}  // namespace quenvar
