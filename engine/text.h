// Byte-level text helpers shared by the engine: no locale, no code page.
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

/// True for the bytes A to Z, the only letters the engine knows.
constexpr bool IsLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

/// Maps a to z onto A to Z and leaves every other byte as it is.
constexpr char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

/// A copy of `text` with a to z mapped onto A to Z.
std::string UpperCase(std::string_view text);

/// `text` without the bytes 0 to 32 at either end.
std::string_view Trim(std::string_view text);

/// The one total order of the word lists: bytes compared unsigned after
/// UpCase, a prefix before every longer string. Returns <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);

/// Equality under CompareText.
bool SameText(std::string_view a, std::string_view b);

}  // namespace quenvar
