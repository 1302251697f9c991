/*
 * Turns a word list into one flag per dictionary entry, so that a later query is a plain look-up
 * by index. The flags follow the entry order of the dictionary passed in and hold for that list
 * alone.
 */
#include "engine/never_suggest.h"

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "engine/word_file.h"

namespace quenvar {

NeverSuggestList NeverSuggestList::Read(const QuenvarClass& dictionary,
                                        const std::string& file_name) {
  return FromText(dictionary, ReadWholeFile(file_name, kNeverSuggestFile));
}

NeverSuggestList NeverSuggestList::FromText(const QuenvarClass& dictionary,
                                            std::string_view text) {
  NeverSuggestList list;
  list.marked_.assign(dictionary.WordCount(), false);
  ForEachListedWord(text, [&](std::string_view word) {
    if (const auto index = dictionary.IndexOf(word)) list.marked_[*index] = true;
  });
  return list;
}

}  // namespace quenvar
