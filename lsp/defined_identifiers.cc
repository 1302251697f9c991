/*
 * Collects the names that code defines, judging by the tokens around each name instead of parsing.
 * Tokens cuts the text into identifiers and single bytes, leaving out the insides of comments and
 * strings, and DefinedIdentifiers then looks at each identifier with one token before it and two
 * after. Only the order of tokens counts, so a line's end between them makes no difference. Tokens
 * hold views into the caller's text, and just the names found are copied out.
 */
#include "lsp/defined_identifiers.h"

#include <array>
#include <vector>

namespace quenvar::lsp {
namespace {

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentifierByte(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

constexpr std::array<std::string_view, 14> kDefiningKeywords = {
    "def", "class", "function", "let", "const", "var", "fn", "struct",
    "enum", "union", "interface", "type", "typedef", "namespace"};

bool IsDefiningKeyword(std::string_view word) {
  for (std::string_view keyword : kDefiningKeywords) {
    if (word == keyword) return true;
  }
  return false;
}

/// A token: an identifier, or one byte of anything else but blanks.
struct Token {
  std::string_view text;
  bool identifier = false;
};

/// The tokens of `text` outside the `skipped` regions (in order), which
/// separate tokens as blanks do.
std::vector<Token> Tokens(std::string_view text, const std::vector<Region>& skipped) {
  std::vector<Token> tokens;
  size_t at = 0;
  size_t next_skip = 0;
  while (at < text.size()) {
    while (next_skip < skipped.size() && skipped[next_skip].end <= at) ++next_skip;
    // Nothing is read past stop, so no identifier can run into a skipped region; with no region
    // left, stop is the text's end.
    const size_t stop = next_skip < skipped.size() ? skipped[next_skip].begin : text.size();
    if (at >= stop) {
      at = skipped[next_skip].end;
      continue;
    }
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '*' || c == '&') {
      ++at;  // pointer and reference marks sit between a type and its name
      continue;
    }
    if (IsIdentifierStart(c)) {
      size_t end = at;
      while (end < stop && IsIdentifierByte(text[end])) ++end;
      tokens.push_back({text.substr(at, end - at), true});
      at = end;
      continue;
    }
    // Operators come out byte by byte: == is two tokens, which is why the test for an assignment
    // looks two ahead.
    tokens.push_back({text.substr(at, 1), false});
    ++at;
  }
  return tokens;
}

/// Words after which a name is used, not declared: "return value;".
bool IsStatementKeyword(std::string_view word) {
  for (std::string_view keyword : {"return", "else", "case", "goto", "throw", "new", "delete", "sizeof",
                                   "co_return", "co_yield", "typeof", "await", "yield", "in", "of"}) {
    if (word == keyword) return true;
  }
  return false;
}

bool Is(const Token& token, char c) { return !token.identifier && token.text.size() == 1 && token.text[0] == c; }

bool EndsCDeclarator(const Token& token) {
  for (char c : std::string_view("(;=,[{)")) {
    if (Is(token, c)) return true;
  }
  return false;
}

}  // namespace

std::unordered_set<std::string> DefinedIdentifiers(std::string_view text, LanguageFamily family) {
  if (family == LanguageFamily::kPlainText || family == LanguageFamily::kMarkdown) return {};
  return DefinedIdentifiers(text, family, CheckedRegions(text, family, /*comments_and_strings_only=*/true));
}

std::unordered_set<std::string> DefinedIdentifiers(std::string_view text, LanguageFamily family,
                                                   const std::vector<Region>& comments_and_strings) {
  std::unordered_set<std::string> names;
  // Tested here too, for callers that come straight to this overload with regions of their own.
  if (family == LanguageFamily::kPlainText || family == LanguageFamily::kMarkdown) return names;
  // Only code defines names: what comments and strings say defines nothing.
  const std::vector<Token> tokens = Tokens(text, comments_and_strings);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (!token.identifier) continue;
    const Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
    const Token* after_next = i + 2 < tokens.size() ? &tokens[i + 2] : nullptr;
    const bool after_keyword = i > 0 && tokens[i - 1].identifier && IsDefiningKeyword(tokens[i - 1].text);
    // In "a == b" both tokens after a are '=', so a is not assigned; in "a <= b" the first is '<'.
    const bool assigned = next && Is(*next, '=') && !(after_next && Is(*after_next, '='));
    // In "Widgt* mk_widgt(" the star is dropped, so mk_widgt follows the name Widgt and stands
    // before '(': it is defined. Widgt itself is followed by a name, so this rule passes it by. In
    // "return vlue;" the word before is a statement keyword, so vlue is only used.
    const bool c_declarator = family == LanguageFamily::kCLike && i > 0 && tokens[i - 1].identifier &&
                              !IsStatementKeyword(tokens[i - 1].text) && next && EndsCDeclarator(*next);
    if (after_keyword || assigned || c_declarator) names.emplace(token.text);
  }
  return names;
}

}  // namespace quenvar::lsp
