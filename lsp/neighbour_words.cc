#include "lsp/neighbour_words.h"

#include <algorithm>

namespace quenvar::lsp {
namespace {

/// How far a neighbour is looked for: past a few marks and blanks, never
/// across a long run of them.
constexpr size_t kReach = 256;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// Whether `c` ends what the neighbours of a word may be taken from.
bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == '\n' || c == '\r'; }

}  // namespace

NeighbourWords NeighboursOf(std::string_view text, size_t offset, size_t length) {
  NeighbourWords neighbours;
  offset = std::min(offset, text.size());
  const size_t end = std::min(offset + length, text.size());

  size_t at = offset;
  const size_t left_limit = offset > kReach ? offset - kReach : 0;
  while (at > left_limit && !IsAsciiLetter(text[at - 1]) && !EndsSentence(text[at - 1])) --at;
  size_t begin = at;
  while (begin > left_limit && IsAsciiLetter(text[begin - 1])) --begin;
  // A run cut by the reach is no whole word.
  if (begin < at && (begin == 0 || !IsAsciiLetter(text[begin - 1]))) {
    neighbours.left = text.substr(begin, at - begin);
  }

  at = end;
  const size_t right_limit = std::min(text.size(), end + kReach);
  while (at < right_limit && !IsAsciiLetter(text[at]) && !EndsSentence(text[at])) ++at;
  size_t stop = at;
  while (stop < right_limit && IsAsciiLetter(text[stop])) ++stop;
  if (stop > at && (stop == text.size() || !IsAsciiLetter(text[stop]))) {
    neighbours.right = text.substr(at, stop - at);
  }
  return neighbours;
}

}  // namespace quenvar::lsp
