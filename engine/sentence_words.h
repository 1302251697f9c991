// Cutting a line into sentences of words, as the context model counts them
// and as context correction reads them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/split_words.h"

namespace quenvar {

/// The most words a sentence holds: a longer run of words without a full
/// stop is cut into pieces of this many, so that the memory a line takes
/// stays bounded however long it is. Real sentences are far shorter.
inline constexpr size_t kLongestSentence = 1024;

/// Calls `visit(words)` with the words of each sentence of `line` in order,
/// the words cut as ForEachWord cuts them. A sentence ends at the line's end
/// and before a word that a '.', '!' or '?' comes before: a line holds whole
/// sentences or a part of one, and no neighbour is counted across its end.
/// `words` is only valid during the call, and never empty.
template <class Visit>
void ForEachSentence(std::string_view line, Visit visit, size_t longest = kLongestSentence) {
  std::vector<std::string_view> sentence;
  size_t searched_to = 0;
  ForEachWord(line, [&](std::string_view word) {
    const size_t begin = static_cast<size_t>(word.data() - line.data());
    const bool ends_before =
        line.substr(searched_to, begin - searched_to).find_first_of(".!?") != std::string_view::npos;
    if (!sentence.empty() && (ends_before || sentence.size() >= longest)) {
      visit(static_cast<const std::vector<std::string_view>&>(sentence));
      sentence.clear();
    }
    sentence.push_back(word);
    searched_to = begin + word.size();
  });
  if (!sentence.empty()) visit(static_cast<const std::vector<std::string_view>&>(sentence));
}

}  // namespace quenvar
