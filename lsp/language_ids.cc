#include "lsp/language_ids.h"

#include <algorithm>
#include <utility>

#include "lsp/checked_regions.h"

namespace quenvar::lsp {
namespace {

/// Other names for a language, as editors send them: Emacs takes them from
/// its mode names ("c++", "js", "sh"), Vim from its filetypes ("text",
/// "make"), others from file name endings ("py", "md", "rs").
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"c++", "cpp"},           {"cxx", "cpp"},
    {"cc", "cpp"},            {"hpp", "cpp"},
    {"objc", "objective-c"},  {"objc++", "objective-cpp"},
    {"objcpp", "objective-cpp"}, {"c#", "csharp"},
    {"cs", "csharp"},         {"js", "javascript"},
    {"jsx", "javascriptreact"}, {"ts", "typescript"},
    {"tsx", "typescriptreact"}, {"py", "python"},
    {"python3", "python"},    {"rs", "rust"},
    {"golang", "go"},         {"kt", "kotlin"},
    {"rb", "ruby"},           {"pl", "perl"},
    {"cperl", "perl"},        {"yml", "yaml"},
    {"make", "makefile"},     {"makefile-gmake", "makefile"},
    {"sh", "shellscript"},    {"shell", "shellscript"},
    {"bash", "shellscript"},  {"md", "markdown"},
    {"gfm", "markdown"},      {"text", "plaintext"},
    {"txt", "plaintext"},     {"plain", "plaintext"},
    {"git-commit", "gitcommit"}, {"rst", "restructuredtext"},
};

/// Ids checked as prose on purpose: plain text, commit messages and the
/// light markup formats whose text is mostly words.
constexpr std::string_view kProseIds[] = {"plaintext", "gitcommit", "restructuredtext", "asciidoc", "org", "mail"};

}  // namespace

std::string CanonicalLanguageId(std::string_view language_id) {
  std::string id(language_id);
  std::transform(id.begin(), id.end(), id.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const auto& [alias, name] : kAliases) {
    if (id == alias) return std::string(name);
  }
  return id;
}

bool IsKnownLanguageId(std::string_view canonical_id) {
  return FamilyOf(canonical_id) != LanguageFamily::kPlainText ||
         std::find(std::begin(kProseIds), std::end(kProseIds), canonical_id) != std::end(kProseIds);
}

}  // namespace quenvar::lsp
