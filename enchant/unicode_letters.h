// The characters of a typed word as a spell checker reads them: UTF-8
// letters of any script, apostrophes of every kind, letter case and accents.
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

/// The apostrophe the word list spells its entries with.
inline constexpr std::string_view kPlainApostrophe = "'";

/// The first apostrophe in `word`: U+2019 or U+02BC when the user typed one
/// of those (word processors and phones do), else the plain one.
std::string_view TypedApostrophe(std::string_view word);

/// `word` with every U+2019 and U+02BC written as the plain apostrophe.
std::string WithPlainApostrophes(std::string_view word);

/// `text` with every plain apostrophe written as `apostrophe`.
std::string WithApostrophe(std::string_view text, std::string_view apostrophe);

/// `word` in capitals (Unicode rules; bytes that are no UTF-8 stay as they are).
std::string Upper(std::string_view word);

/// `word` in small letters (Unicode rules; bytes that are no UTF-8 stay).
std::string Lower(std::string_view word);

/// `word` with its first letter a capital and the rest as it stands.
std::string Capitalized(std::string_view word);

/// True when `typed` is `listed` as written, with a first capital, or in
/// capitals: the forms in which a listed word is right.
bool IsCaseOf(std::string_view typed, std::string_view listed);

/// `suggestion` in the case the user typed: in capitals after a word of two
/// or more letters all capitals, with a first capital after a capitalised
/// word, else as listed (a listed "Paris" stays capitalised).
std::string FollowTypedCase(std::string_view typed, std::string_view suggestion);

/// `word` without accents: decomposed, its combining marks dropped.
std::string WithoutAccents(std::string_view word);

/// The key under which words equal but for case and accents meet: in
/// capitals, without accents.
std::string FoldedKey(std::string_view word);

/// True when `word` holds a byte outside ASCII.
bool HasNonAscii(std::string_view word);

}  // namespace quenvar
