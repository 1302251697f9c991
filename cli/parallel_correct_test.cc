#include "cli/parallel_correct.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/split_words.h"

namespace quenvar {
namespace {

/// "LINE:COLUMN WORD" for each word of the piece, as suggest places them.
std::string PlacedWords(const LinePiece& piece) {
  std::string text;
  ForEachWord(piece.text, [&](std::string_view word) {
    const size_t column = piece.offset + static_cast<size_t>(word.data() - piece.text.data()) + 1;
    text += std::to_string(piece.number) + ":" + std::to_string(column) + " " + std::string(word) + "\n";
  });
  return text;
}

/// The same for the whole of `input`, worked out the plain way.
std::string LiteralPlacedWords(const std::string& input) {
  std::istringstream in(input);
  std::string text;
  uint64_t number = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += PlacedWords({line, ++number, 0});
  }
  return text;
}

TEST(ParallelCorrectTest, ALineInPiecesGivesWhatTheWholeLineGives) {
  // A long line cut after bytes that are no letters, a word longer than a
  // piece, CR LF and CR alone, an empty line, and no line end at the end.
  std::string long_line;
  for (int i = 0; i < 2000; ++i) long_line += "teh " + std::to_string(i) + " qu\xC3\xA9" "ck,";
  const std::string input = "short line\r\n" + long_line + "\n\n" + std::string(300, 'w') + " x\r\n" +
                            "a\rb\n" + long_line + "\r\nlast words";
  const std::string expected = LiteralPlacedWords(input);
  for (const size_t piece_bytes : {size_t{0}, size_t{1}, size_t{7}, size_t{100}, size_t{1} << 16}) {
    for (const unsigned jobs : {1u, 4u}) {
      std::istringstream in(input);
      std::ostringstream out;
      TransformLinesInParallel(PlacedWords, in, out, jobs, piece_bytes);
      EXPECT_EQ(out.str(), expected) << piece_bytes << " bytes a piece, " << jobs << " jobs";
    }
  }
}

}  // namespace
}  // namespace quenvar
