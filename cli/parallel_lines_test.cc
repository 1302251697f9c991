#include "cli/parallel_lines.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/split_words.h"

namespace quenvar {
namespace {

/// Hands out its lines one at a time, and notes before each how many lines
/// `out` holds by then.
class LineByLine : public std::streambuf {
 public:
  LineByLine(std::vector<std::string> lines, const std::ostringstream& out) : lines_(std::move(lines)), out_(out) {}

  std::vector<size_t> written_before_each;

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    const std::string text = out_.str();
    written_before_each.push_back(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_.front());
  }

 private:
  std::vector<std::string> lines_;
  const std::ostringstream& out_;
  size_t next_ = 0;
  std::string current_;
};

std::string Numbered(const LinePiece& line) {
  return std::to_string(line.number) + ":" + std::string(line.text) + "\n";
}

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

TEST(ParallelLinesTest, OneJobWritesEachLineBeforeReadingTheNext) {
  std::ostringstream out;
  LineByLine lines({"a", "b\r", "", "d"}, out);
  std::istream in(&lines);
  TransformLines(Numbered, in, out, 1);
  EXPECT_EQ(out.str(), "1:a\n2:b\n3:\n4:d\n");
  EXPECT_EQ(lines.written_before_each, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST(ParallelLinesTest, EveryJobCountKeepsTheOrderAndStopsWhenOutputFails) {
  std::string input;
  std::string expected;
  for (int i = 1; i <= 3000; ++i) {
    const std::string number = std::to_string(i);
    input.append("w").append(number).append(i % 5 == 0 ? "\r\n" : "\n");
    expected.append(number).append(":w").append(number).append("\n");
  }
  input += "last";
  expected += "3001:last\n";
  for (unsigned jobs : {1u, 2u, 7u}) {
    std::istringstream in(input);
    std::ostringstream out;
    TransformLines(Numbered, in, out, jobs);
    EXPECT_EQ(out.str(), expected) << jobs << " jobs";

    // Far more batches than the threads may take ahead of the writing.
    std::istringstream rest(std::string(200000, 'x') + std::string(100000, '\n'));
    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    TransformLines(Numbered, rest, failed, jobs);
    EXPECT_TRUE(rest.good()) << "reading stopped with " << jobs << " jobs";
  }
}

TEST(ParallelLinesTest, ALineInPiecesGivesWhatTheWholeLineGives) {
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
      TransformLines(PlacedWords, in, out, jobs, piece_bytes);
      EXPECT_EQ(out.str(), expected) << piece_bytes << " bytes a piece, " << jobs << " jobs";
    }
  }
}

}  // namespace
}  // namespace quenvar
