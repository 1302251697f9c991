// Words written together without a break, as code writes them: `typedarray`,
// `HWADDRESS`, `clientdata`. Each is two words the checker knows.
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

}  // namespace quenvar::lsp
