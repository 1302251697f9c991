#include "engine/split_words.h"

#include "engine/text.h"

namespace quenvar {

void SplitWords(std::string_view line, std::vector<std::string>& list) {
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && !IsLetter(UpCase(line[pos]))) ++pos;
    const size_t start = pos;
    while (pos < line.size() && IsLetter(UpCase(line[pos]))) ++pos;
    if (pos > start) list.push_back(UpperCase(line.substr(start, pos - start)));
  }
}

}  // namespace quenvar
