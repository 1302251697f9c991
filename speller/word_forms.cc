#include "speller/word_forms.h"

#include <algorithm>

namespace quenvar {
namespace {

bool EndsWithAnyCase(std::string_view word, std::string_view ending) {
  return word.size() > ending.size() &&
         std::equal(ending.begin(), ending.end(), word.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char want, char have) { return want == (have >= 'A' && have <= 'Z' ? have + 32 : have); });
}

}  // namespace

std::string_view StemOfClitic(std::string_view word) {
  static constexpr std::string_view kClitics[] = {"'s", "'ll", "'ve", "'re", "'d", "n't"};
  for (std::string_view clitic : kClitics) {
    if (EndsWithAnyCase(word, clitic)) return word.substr(0, word.size() - clitic.size());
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
