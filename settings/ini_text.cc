#include "settings/ini_text.h"

#include <vector>

#include "engine/text.h"

namespace quenvar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { kOther, kSection, kKey };

/// One line: its content [begin, end), its line end [end, next), and what
/// it says: a section and its name, or a key, its name and its value.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  LineKind kind = LineKind::kOther;
  std::string_view name;
  std::string_view value;
};

/// A line that says what `content` says, its place still to be filled in.
Line Classify(std::string_view content) {
  Line line;
  content = Trim(content);
  if (content.empty() || content.starts_with(';') || content.starts_with('#')) return line;
  if (content.starts_with('[')) {
    line.kind = LineKind::kSection;
    line.name = Trim(content.substr(1, content.find(']') - 1));
    return line;
  }
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::kKey;
  line.name = Trim(content.substr(0, equals));
  line.value = Trim(content.substr(equals + 1));
  return line;
}

/// The lines of `text`: CR LF, LF and CR each end one.
std::vector<Line> CutLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') {
      if (next == end || text[end] == '\r') ++next;
    }
    std::string_view content = text.substr(pos, end - pos);
    // A byte-order mark belongs to the file, not to its first line.
    if (pos == 0 && content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    Line line = Classify(content);
    line.begin = pos;
    line.end = end;
    line.next = next;
    lines.push_back(line);
    pos = line.next;
  }
  return lines;
}

/// The lines of every section named `section`, in file order, headers
/// included; the first header is the first line when there is one.
std::vector<Line> SectionLines(std::string_view text, std::string_view section) {
  std::vector<Line> found;
  bool inside = false;  // keys before the first header belong to no section
  for (const Line& line : CutLines(text)) {
    if (line.kind == LineKind::kSection) inside = SameText(line.name, section);
    if (inside) found.push_back(line);
  }
  return found;
}

/// The line end the text uses, LF for a text without one.
std::string LineEndOf(std::string_view text) {
  const size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos || text[at] == '\n') return "\n";
  return text.substr(at).starts_with("\r\n") ? "\r\n" : "\r";
}

}  // namespace

std::optional<std::string_view> IniText::Find(std::string_view section,
                                              std::string_view key) const {
  for (const Line& line : SectionLines(text_, section)) {
    if (line.kind == LineKind::kKey && SameText(line.name, key)) return line.value;
  }
  return std::nullopt;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line_end = LineEndOf(text_);
  const std::string entry = std::string(key) + "=" + std::string(value);
  const std::vector<Line> lines = SectionLines(text_, section);
  for (const Line& line : lines) {
    if (line.kind == LineKind::kKey && SameText(line.name, key)) {
      text_.replace(line.begin, line.end - line.begin, entry);
      return;
    }
  }
  if (!lines.empty()) {
    // After the last line of the first such section that is not blank.
    Line last = lines.front();
    for (size_t i = 1; i < lines.size() && lines[i].kind != LineKind::kSection; ++i) {
      if (!Trim(std::string_view(text_).substr(lines[i].begin, lines[i].end - lines[i].begin)).empty()) {
        last = lines[i];
      }
    }
    // The new line ends as the line before it does, so a CR alone never
    // meets the LF of the next line and joins it into one line end.
    const bool ended = last.next > last.end;
    const std::string end = ended ? text_.substr(last.end, last.next - last.end) : line_end;
    text_.insert(last.next, (ended ? "" : end) + entry + end);
    return;
  }
  if (!text_.empty()) {
    if (!text_.ends_with('\n') && !text_.ends_with('\r')) text_ += line_end;
    text_ += line_end;
  }
  text_.append("[").append(section).append("]").append(line_end);
  text_.append(entry).append(line_end);
}

}  // namespace quenvar
