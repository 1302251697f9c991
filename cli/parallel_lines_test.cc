#include "cli/parallel_lines.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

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

std::string Numbered(std::string_view line, uint64_t number) {
  return std::to_string(number) + ":" + std::string(line) + "\n";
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

}  // namespace
}  // namespace quenvar
