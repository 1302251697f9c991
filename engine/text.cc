/*
 * Folds, trims and orders raw bytes, with UpCase as the single case rule, so equality and order
 * cannot disagree about letters.
 */
#include "engine/text.h"

#include <algorithm>

namespace quenvar {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpCase(c);
  return upper;
}

std::string_view Trim(std::string_view text) {
  // Without the unsigned cast, bytes from 128 up could be negative and count as blanks.
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(UpCase(a[i]));
    const auto y = static_cast<unsigned char>(UpCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  // Texts of unequal length never compare as equal, so the size check settles those without
  // reading a byte.
  return a.size() == b.size() && CompareText(a, b) == 0;
}

}  // namespace quenvar
