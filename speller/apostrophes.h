// Apostrophes of every kind: the word list spells its entries with the
// plain one, users type U+2019 and U+02BC too (word processors and phones do).
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

/// The apostrophe the word list spells its entries with.
inline constexpr std::string_view kPlainApostrophe = "'";

/// The first apostrophe in `word`: U+2019 or U+02BC when the user typed one
/// of those, else the plain one.
std::string_view TypedApostrophe(std::string_view word);

/// `word` with every U+2019 and U+02BC written as the plain apostrophe.
std::string WithPlainApostrophes(std::string_view word);

/// `text` with every plain apostrophe written as `apostrophe`.
std::string WithApostrophe(std::string_view text, std::string_view apostrophe);

}  // namespace quenvar
