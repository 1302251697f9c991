// The text of an INI file, read by section and key and edited line by line,
// so that every line an edit does not touch stays byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenvar {

/// INI text with the reading rules of the settings file: lines end at CR LF,
/// LF or CR; blanks around names and values do not count; a line whose first
/// non-blank character is ';' or '#' is a comment; "[name]" opens a section
/// (a missing ']' ends the name at the end of its line); "key=value" sets a
/// key; names match regardless of the case of a to z. Sections of the same
/// name count as one, and of several equal keys the first counts.
class IniText {
 public:
  explicit IniText(std::string text) : text_(std::move(text)) {}

  /// The value of `key` in `section`, without blanks around it; none when
  /// the section or the key is missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  /// Makes `key` in `section` hold `value`: rewrites the key's line where it
  /// has one, else adds a line after the section's last, else appends the
  /// section. No other line changes.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quenvar
