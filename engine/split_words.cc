/*
 * Appends the runs ForEachWord finds to a list, upper-casing each as it goes.
 */
#include "engine/split_words.h"

#include "engine/text.h"

namespace quenvar {

void SplitWords(std::string_view line, std::vector<std::string>& list) {
  ForEachWord(line, [&](std::string_view run) { list.push_back(UpperCase(run)); });
}

}  // namespace quenvar
