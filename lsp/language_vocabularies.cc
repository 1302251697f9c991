/*
 * Builds the list of vocabulary names for a language id by scanning a constant table. The names
 * common to every document come first and the matching row's own names follow, so an id found in
 * no row still gets the common ones.
 */
#include "lsp/language_vocabularies.h"

#include <algorithm>
#include <utility>

namespace quenvar::lsp {
namespace {

/// Every document has prose in it (comments, docs, messages) and names of
/// the trade: tools, companies, licences, file types.
constexpr std::string_view kEveryDocument[] = {"american-english-large", "american-english-cspell",
                                               "american-english-names", "software-terms",
                                               "companies",              "public-licenses",
                                               "filetypes"};

using Names = std::vector<std::string_view>;

/// A language's own vocabularies, by the languageIds that share them.
const std::pair<Names, Names> kByLanguage[] = {
    {{"python"}, {"python", "fullstack"}},
    {{"c", "cpp", "cuda-cpp", "objective-c", "objective-cpp"}, {"cpp", "fullstack"}},
    {{"javascript", "typescript", "javascriptreact", "typescriptreact"}, {"node", "typescript", "npm", "fullstack"}},
    {{"json", "jsonc"}, {"npm"}},
    {{"shellscript", "zsh"}, {"shell", "git"}},
    {{"go"}, {"golang", "fullstack"}},
    {{"rust"}, {"rust", "fullstack"}},
    {{"html"}, {"html", "css", "fullstack"}},
    {{"css", "scss", "less"}, {"css", "fullstack"}},
    {{"markdown"}, {"html"}},
    {{"gitcommit", "git-rebase"}, {"git"}},
    {{"makefile"}, {"makefile"}},
    {{"dockerfile"}, {"docker"}},
};

}  // namespace

std::vector<std::string> VocabulariesFor(std::string_view canonical_id) {
  std::vector<std::string> names(std::begin(kEveryDocument), std::end(kEveryDocument));
  // The scan goes on after a match: an id put in two rows would get both sets, in row order, with
  // shared names such as "fullstack" repeated.
  for (const auto& [ids, own] : kByLanguage) {
    // The comparison is exact and case-sensitive, so "C++" matches no row while "cpp" does.
    if (std::find(ids.begin(), ids.end(), canonical_id) == ids.end()) continue;
    // For "json" this adds "npm" after the seven common names, eight in all.
    names.insert(names.end(), own.begin(), own.end());
  }
  return names;
}

}  // namespace quenvar::lsp
