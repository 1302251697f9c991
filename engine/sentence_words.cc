/*
 * Lists a line's words in order, each flagged as starting a sentence when it is the first or a
 * '.', '!' or '?' stands before it.
 */
#include "engine/sentence_words.h"

#include "engine/split_words.h"

namespace quenvar {

std::vector<SentenceWord> SentenceWords(std::string_view line) {
  std::vector<SentenceWord> words;
  size_t searched_to = 0;
  ForEachWord(line, [&](std::string_view word) {
    // This subtraction needs ForEachWord to pass views into `line` itself, not copies.
    const size_t begin = static_cast<size_t>(word.data() - line.data());
    const std::string_view between = line.substr(searched_to, begin - searched_to);
    const bool starts = words.empty() || between.find_first_of(".!?") != std::string_view::npos;
    words.push_back({word, starts});
    searched_to = begin + word.size();
  });
  return words;
}

}  // namespace quenvar
