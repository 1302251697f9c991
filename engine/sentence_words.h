// Cutting a line into sentences of words, as the context model counts them
// and as context correction reads them.
#pragma once

#include <string_view>
#include <vector>

namespace quenvar {

/// One word of a line, as ForEachWord cuts it, and whether a sentence starts
/// with it.
struct SentenceWord {
  std::string_view text;
  bool starts_sentence = false;
};

/// The words of `line` in order. The first word starts a sentence, and so
/// does each word after a '.', '!' or '?': a line holds whole sentences or
/// a part of one, and no neighbour is counted across its end.
std::vector<SentenceWord> SentenceWords(std::string_view line);

/// Calls `visit(words)` with the text of the words of each sentence of
/// `line`, in order; `words` is only valid during the call.
template <class Visit>
void ForEachSentence(std::string_view line, Visit visit) {
  const std::vector<SentenceWord> words = SentenceWords(line);
  std::vector<std::string_view> sentence;
  for (size_t i = 0; i <= words.size(); ++i) {
    if ((i == words.size() || words[i].starts_sentence) && !sentence.empty()) {
      visit(static_cast<const std::vector<std::string_view>&>(sentence));
      sentence.clear();
    }
    if (i < words.size()) sentence.push_back(words[i].text);
  }
}

}  // namespace quenvar
