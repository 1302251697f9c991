#include "lsp/ignore_patterns.h"

#include <re2/re2.h>

#include "lsp/text_document.h"

namespace quenvar::lsp {
namespace {

/// Room for the automata of any reasonable pattern; a pattern that needs
/// more fails to compile rather than taking the server's memory.
constexpr int64_t kPatternMemory = int64_t{8} << 20;

/// Adds to `out` every non-empty match of `pattern` in `line`, which starts
/// at byte `offset` of the text, leftmost first, each search going on after
/// the last match. The line alone is the text matched, so ^ and $ stand for
/// its start and end.
void AddMatches(const re2::RE2& pattern, std::string_view line, size_t offset, std::vector<Region>& out) {
  const re2::StringPiece text(line.data(), line.size());
  re2::StringPiece match;
  for (size_t at = 0; at <= line.size();) {
    if (!pattern.Match(text, at, line.size(), re2::RE2::UNANCHORED, &match, 1)) return;
    const size_t begin = static_cast<size_t>(match.data() - line.data());
    const size_t end = begin + match.size();
    if (end > begin) out.push_back({offset + begin, offset + end});
    at = end > at ? end : at + 1;
  }
}

}  // namespace

IgnorePatterns::IgnorePatterns() = default;
IgnorePatterns::~IgnorePatterns() = default;
IgnorePatterns::IgnorePatterns(IgnorePatterns&&) noexcept = default;
IgnorePatterns& IgnorePatterns::operator=(IgnorePatterns&&) noexcept = default;

IgnorePatterns::IgnorePatterns(const std::vector<std::string>& patterns, std::vector<std::string>& problems) {
  re2::RE2::Options options;
  options.set_log_errors(false);
  options.set_max_mem(kPatternMemory);
  for (const std::string& text : patterns) {
    auto pattern = std::make_unique<re2::RE2>(text, options);
    if (pattern->ok()) {
      patterns_.push_back(std::move(pattern));
    } else {
      problems.push_back("ignore pattern '" + text + "' is left out: " + pattern->error());
    }
  }
}

std::vector<Region> IgnorePatterns::Matches(const TextDocument& document) const {
  std::vector<Region> ranges;
  if (patterns_.empty()) return ranges;
  const std::string_view text = document.Text();
  for (size_t line = 0; line < document.LineCount() && document.LineStart(line) < text.size(); ++line) {
    const size_t start = document.LineStart(line);
    const std::string_view line_text = text.substr(start, document.LineEnd(line) - start);
    for (const auto& pattern : patterns_) AddMatches(*pattern, line_text, start, ranges);
  }
  return ranges;
}

}  // namespace quenvar::lsp
