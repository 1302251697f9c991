// Entries that are accepted when typed but never offered as suggestions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

class QuenvarClass;

/// The entries of a dictionary kept out of suggestions (offensive words).
/// Empty until read: then every entry may be suggested.
class NeverSuggestList {
 public:
  /// Reads `file_name` for `dictionary`; throws FileOpenError when it cannot.
  static NeverSuggestList Read(const QuenvarClass& dictionary, const std::string& file_name);
  /// One entry per line, matched as the exact look-up matches (letter case
  /// aside); lines starting with '#', blank lines and words the dictionary
  /// lacks are passed over.
  static NeverSuggestList FromText(const QuenvarClass& dictionary, std::string_view text);

  /// Whether entry `index` must never be suggested.
  [[nodiscard]] bool Contains(size_t index) const {
    return index < marked_.size() && marked_[index];
  }

 private:
  std::vector<bool> marked_;
};

}  // namespace quenvar
