// The patterns of text never checked (the ignorePatterns setting), which a
// project or an editor gives: run on RE2, whose matching takes time linear
// in the text whatever the pattern, and which keeps no stack of its own per
// character, so no pattern from a stranger's repository can freeze or crash
// the server.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/checked_regions.h"
#include "lsp/text_document.h"

namespace re2 {
class RE2;
}

namespace quenvar::lsp {

class IgnorePatterns {
 public:
  IgnorePatterns();
  /// Compiles each of `patterns` (RE2 syntax); one that RE2 cannot take is
  /// named in `problems` and dropped.
  IgnorePatterns(const std::vector<std::string>& patterns, std::vector<std::string>& problems);
  ~IgnorePatterns();
  IgnorePatterns(IgnorePatterns&&) noexcept;
  IgnorePatterns& operator=(IgnorePatterns&&) noexcept;

  [[nodiscard]] bool empty() const { return patterns_.empty(); }

  /// The byte ranges of `document` that any pattern matches, matched a line
  /// at a time (a match never spans a line end); an empty match covers nothing.
  [[nodiscard]] std::vector<Region> Matches(const TextDocument& document) const;

 private:
  std::vector<std::unique_ptr<re2::RE2>> patterns_;
};

}  // namespace quenvar::lsp
