#include "lsp/project_root.h"

#include <filesystem>
#include <system_error>

#include "lsp/known_words_file.h"
#include "lsp/server_settings.h"

namespace quenvar::lsp {
namespace {

/// True when `folder` holds one of the names that mark a project's root. A
/// `.git` file counts too: a worktree's or a submodule's.
bool MarksARoot(const std::filesystem::path& folder) {
  for (const char* name : {kProjectWordsName, kProjectSettingsName, ".git"}) {
    std::error_code error;
    if (std::filesystem::exists(folder / name, error)) return true;
  }
  return false;
}

}  // namespace

std::string ProjectRootOf(const std::string& document_path, const std::string& workspace_root) {
  if (document_path.empty() || document_path[0] != '/') return workspace_root;
  std::filesystem::path folder = std::filesystem::path(document_path).lexically_normal().parent_path();
  while (true) {
    if (MarksARoot(folder)) return folder.string();
    if (folder == folder.root_path()) return workspace_root;
    folder = folder.parent_path();
  }
}

}  // namespace quenvar::lsp
