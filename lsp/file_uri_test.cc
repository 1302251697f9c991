/*
 * Checks PathOfFileUri against a table of URIs, from plain and escaped paths to ones refused with
 * an empty result.
 */
#include "lsp/file_uri.h"

#include <gtest/gtest.h>

namespace quenvar::lsp {
namespace {

TEST(FileUriTest, GivesLocalPathsAndNothingElse) {
  const std::pair<std::string, std::string> cases[] = {
      {"file:///home/a/project", "/home/a/project"},
      {"file:///home/a%20b/%C3%A9t%C3%A9", "/home/a b/\xC3\xA9t\xC3\xA9"},
      {"file://localhost/srv/x", "/srv/x"},
      {"file:///x?query#fragment", "/x"},
      {"file:///bad%2", "/bad%2"},
      {"file:///nul%00byte", ""},
      {"file://server/share/x", ""},
      {"https://example.com/x", ""},
      {"", ""},
  };
  // The URI is printed on failure, as the line number is the same for each case.
  for (const auto& [uri, path] : cases) EXPECT_EQ(PathOfFileUri(uri), path) << uri;
}

}  // namespace
}  // namespace quenvar::lsp
