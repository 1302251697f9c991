/*
 * Builds small folder trees in a temporary directory and checks which folder ProjectRootOf picks
 * for documents in them. One test nests marked folders so that the nearest must win; the other has
 * no marks and expects the workspace folder back.
 */
#include "lsp/project_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::TempDir;

TEST(ProjectRootTest, TheNearestMarkedFolderAtOrAboveTheDocumentWins) {
  TempDir dir;
  const std::filesystem::path top = dir.path() / "top";
  std::filesystem::create_directories(top / ".git");
  std::filesystem::create_directories(top / "docs" / "deep" / "deeper");
  std::filesystem::create_directories(top / "lib" / "part");
  // Each level has a different mark: `.git` in top, the settings file in lib and the words file in
  // lib/part.
  dir.WriteFile("top/lib/.quenvar.json", "{}");
  dir.WriteFile("top/lib/part/.quenvar-words", "");
  std::filesystem::create_directories(dir.path() / "loose");
  const std::string workspace = (dir.path() / "workspace").string();
  struct Case {
    std::filesystem::path document;
    std::string root;
  };
  // None of these documents is created, since only folders are probed for marks. The path through
  // `docs/..` must come back as plain `top/lib`, which needs the path normalized before the walk
  // up.
  const Case cases[] = {
      {top / "README.md", top.string()},
      {top / "docs" / "deep" / "deeper" / "a.md", top.string()},
      {top / "lib" / "x.cc", (top / "lib").string()},
      {top / "lib" / "part" / "y.cc", (top / "lib" / "part").string()},
      {top / "docs" / ".." / "lib" / "x.cc", (top / "lib").string()},
      {top / "docs" / "not-there-yet.md", top.string()},
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectRootOf(c.document.string(), workspace), c.root) << c.document;
}

TEST(ProjectRootTest, WithoutAMarkTheWorkspaceFolderServes) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "loose");
  // The scratch folder lies outside any repository, so nothing above it marks a root.
  const std::string document = (dir.path() / "loose" / "a.md").string();
  ASSERT_EQ(ProjectRootOf(document, ""), "") << "a folder above the scratch folder marks a root";
  EXPECT_EQ(ProjectRootOf(document, "/some/workspace"), "/some/workspace");
  EXPECT_EQ(ProjectRootOf("", "/some/workspace"), "/some/workspace");
  // A relative path is not walked up at all; the workspace folder is returned at once.
  EXPECT_EQ(ProjectRootOf("relative/a.md", "/w"), "/w");
}

}  // namespace
}  // namespace quenvar::lsp
