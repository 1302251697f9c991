// Replacing a file's contents in one step, so that no failure leaves it half
// written.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/file_bytes.h"

namespace quenvar {

/// What the new contents are made from: the old text, or none for a file
/// that does not exist yet.
using FileEdit = std::function<std::string(std::optional<std::string> old_text)>;

/// Replaces the file at `path` by `edit` of its old text, read as a `kind`:
/// written to a temporary file beside it, flushed to disk and renamed over
/// it, so any failure leaves the old file whole and no temporary behind. A
/// symbolic link stays and its target is replaced; the file's permission
/// bits are kept, and its owner where the system allows; a new file gets
/// what a plain create would give. Updates of files in one folder take
/// turns (an advisory lock on the folder), so writers at the same time lose
/// nothing of each other's; temporaries that a killed writer left go at the
/// next update. False, with nothing changed, when the file exists but may
/// not be written or read, or is no regular file.
bool UpdateFileAtomically(const std::string& path, const FileKind& kind, const FileEdit& edit);

/// UpdateFileAtomically of the file `name` in the folder `root`, which a
/// stranger may have prepared (a repository): a symbolic link is followed
/// only while it stays below `root` (resolved by the system, step by step),
/// no folder is created, and the file is written only if it keeps its
/// owner, its permission bits and its one name (a replacement would part a
/// hard link). Empty when done, else what kept it from being written, for
/// the user.
std::string UpdateFileInFolder(const std::string& root, const std::string& name, const FileKind& kind,
                               const FileEdit& edit);

/// Creates the folder that holds `path`, and any folder above it that is
/// missing, each readable by the user alone, as configuration folders are.
/// True when the folder exists afterwards.
bool CreateFoldersFor(const std::string& path);

}  // namespace quenvar
