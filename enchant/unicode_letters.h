// Letters as the provider reads them: UTF-8 letters of every script, their
// case and their accents, by glib's tables.
#pragma once

#include <string>
#include <string_view>

#include "engine/letters.h"

namespace quenvar {

/// Unicode's reading of letters: letters of every script, capitals and
/// title-case letters, raised by Unicode's rules ("ß" to "SS"), folded in
/// capitals without accents. Bytes that are no UTF-8 are no letters and
/// stay as they are.
const Letters& UnicodeLetters();

/// `word` in capitals (Unicode rules; bytes that are no UTF-8 stay as they are).
std::string Upper(std::string_view word);

/// `word` in small letters (Unicode rules; bytes that are no UTF-8 stay).
std::string Lower(std::string_view word);

/// `word` without accents: decomposed, its combining marks dropped.
std::string WithoutAccents(std::string_view word);

/// The key under which words equal but for case and accents meet: in
/// capitals, without accents.
std::string FoldedKey(std::string_view word);

/// True when `word` holds a byte outside ASCII.
bool HasNonAscii(std::string_view word);

}  // namespace quenvar
