#include "speller/word_forms.h"

#include <algorithm>

namespace quenvar {
namespace {

/// `have` is `want` (small letters) in any case of A to Z.
bool SameAnyCase(std::string_view want, std::string_view have) {
  return want.size() == have.size() && std::equal(want.begin(), want.end(), have.begin(), [](char w, char h) {
           return w == (h >= 'A' && h <= 'Z' ? h + 32 : h);
         });
}

/// `word` ends in `ending` (small letters), in any case, after something.
bool EndsWithAnyCase(std::string_view word, std::string_view ending) {
  return word.size() > ending.size() && SameAnyCase(ending, word.substr(word.size() - ending.size()));
}

/// The verbs English writes with n't ("isn't", "couldn't"); "can't",
/// "won't", "shan't" and "ain't" are entries of their own. Any other stem
/// before n't is a slip, not a contraction ("dosen't" is no "dose").
bool TakesNot(std::string_view stem) {
  static constexpr std::string_view kVerbs[] = {"is",    "are",    "was",    "were",  "have",  "has",  "had",
                                                "do",    "does",   "did",    "could", "would", "should",
                                                "must",  "might",  "need",   "dare",  "ought", "may"};
  return std::any_of(std::begin(kVerbs), std::end(kVerbs),
                     [&](std::string_view verb) { return SameAnyCase(verb, stem); });
}

}  // namespace

std::string_view StemOfClitic(std::string_view word) {
  static constexpr std::string_view kClitics[] = {"'s", "'ll", "'ve", "'re", "'d"};
  for (std::string_view clitic : kClitics) {
    if (EndsWithAnyCase(word, clitic)) return word.substr(0, word.size() - clitic.size());
  }
  if (EndsWithAnyCase(word, "n't")) {
    const std::string_view stem = word.substr(0, word.size() - 3);
    return TakesNot(stem) ? stem : std::string_view();
  }
  // The possessive of a plural, or of a name ending in s: "nations'", "Jesus'".
  if (EndsWithAnyCase(word, "s'")) return word.substr(0, word.size() - 1);
  return {};
}

bool IsCliticOfRightWord(std::string_view word, const std::function<bool(std::string_view)>& right) {
  const std::string_view stem = StemOfClitic(word);
  return !stem.empty() && stem.back() != '\'' && right(stem);
}

}  // namespace quenvar
