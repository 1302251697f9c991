/*
 * Picks the misspellings that a caret or a selection touches, copying them out of the full list.
 */
#include "lsp/code_action_targets.h"

namespace quenvar::lsp {

std::vector<Misspelling> MisspellingsAt(const std::vector<Misspelling>& misspellings, size_t begin, size_t end) {
  std::vector<Misspelling> chosen;
  if (begin == end) {
    const Misspelling* ending_here = nullptr;
    for (const Misspelling& misspelling : misspellings) {
      const size_t word_end = misspelling.offset + misspelling.length;
      if (misspelling.offset <= begin && begin < word_end) chosen.insert(chosen.begin(), misspelling);
      // A caret just past a word still selects it, but after those that contain the caret: for
      // bytes 0 to 4, that is offset 4.
      if (word_end == begin) ending_here = &misspelling;
    }
    if (ending_here) chosen.push_back(*ending_here);
    return chosen;
  }
  for (const Misspelling& misspelling : misspellings) {
    // Half-open ranges: a word ending at 10 misses a selection starting there.
    if (misspelling.offset < end && begin < misspelling.offset + misspelling.length) chosen.push_back(misspelling);
  }
  return chosen;
}

}  // namespace quenvar::lsp
