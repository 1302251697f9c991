// Words of the trade as code and its docs write them: two written together
// without a break (`typedarray`, `HWADDRESS`), and plurals the trade's lists
// leave out (`pathnames`).
#pragma once

#include <functional>
#include <string_view>

namespace quenvar::lsp {

/// Parts of a joined word are at least this long: shorter ones ("a", "to")
/// would let too many slips pass as two words.
inline constexpr size_t kMinJoinedPart = 3;

/// True when `word`, written in one case (small letters, capitals, or a
/// capital then small letters), is two parts of kMinJoinedPart letters or
/// more that `known` both takes ("typed" and "array").
bool IsTwoKnownWordsJoined(std::string_view word, const std::function<bool(std::string_view)>& known);

/// True when `word` is the plural in -s of a word `known` takes, four
/// letters or more and not ending in s, x, z, ch, sh or y, which take -es
/// or -ies ("pathnames", "Embedders", "ARGVS"; not "churchs"). Lists of the
/// trade hold their words in the singular.
bool IsPluralOfKnownWord(std::string_view word, const std::function<bool(std::string_view)>& known);

}  // namespace quenvar::lsp
