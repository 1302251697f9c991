// Word files and lines no one would type: empty, huge, binary, unreadable.
// Each loads or fails with "Cannot open file NAME", and recognition goes on
// giving what the literal model of the rules gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "engine/testing/literal_model.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

/// The default weights, every weight at its lowest, and every one at its highest.
std::vector<WeightSet> WeightSets() {
  WeightSet lowest;
  WeightSet highest;
  for (const WeightField& field : kWeightFields) {
    lowest.*field.member = kMin;
    highest.*field.member = kMax;
  }
  lowest.MinLengthRatio = 0;  // else no entry would ever be a candidate
  return {WeightSet{}, lowest, highest};
}

/// Every byte from 1 to 255 once, NUL left out since it ends a word file.
std::string AllBytesButNul() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string UpperCaseForTest(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

/// The probes recognition must still answer like the model after a load.
std::vector<std::string> Probes() {
  return {"helo, wrld! HELLP", "pear", "caf\xe9 au lait", AllBytesButNul(), "x"};
}

void ExpectSameAsModel(const QuenvarClass& engine, const std::string& word_file,
                       const std::vector<std::string>& lines) {
  literal::Dictionary model;
  model.Load(word_file);
  ASSERT_EQ(engine.AllWords(), model.AllWords());
  for (const WeightSet& weights : WeightSets()) {
    for (const std::string& line : lines) {
      EXPECT_EQ(engine.RecognizeLine(line, weights), model.RecognizeLine(line, weights))
          << "line of " << line.size() << " bytes";
    }
  }
}

TEST(HostileWordFileTest, OddSmallFilesLoadLikeTheModel) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"only line breaks", "\n\r\n\r\r\n\n\n\r"},
      {"NUL in the first line", "hel\0lo\nhelp\nworld\n"s},
      {"NUL first", "\0Hello\n"s},
      {"bytes above 127", "\xff\xfe\n\xe9" "clair\ncaf\xe9\nhelp\xff\n\x80\x81\x82\n"},
      {"every byte on one line", "Hello\n" + AllBytesButNul() + "\nworld"},
      {"control bytes", "\x01\x02\x1f\n\thelp\t\n\x7fworld\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir folder;
    QuenvarClass engine;
    engine.LoadWords(folder.WriteFile("QuenvarWrds.txt", c.bytes));
    ExpectSameAsModel(engine, c.bytes, Probes());
  }
}

/// Entry i of a list of distinct words made of letters only.
std::string LetterWord(int i) {
  std::string word = "q";
  for (; i > 0; i /= 26) word += static_cast<char>('a' + i % 26);
  return word;
}

TEST(HostileWordFileTest, HugeFilesLoadAndRecognitionGoesOn) {
  test_support::TempDir folder;
  QuenvarClass engine;

  const std::string long_line(10 << 20, 'h');
  engine.LoadWords(folder.WriteFile("long.txt", "help\n" + long_line + "\nworld"));
  EXPECT_EQ(engine.WordCount(), 3u);
  EXPECT_EQ(engine.RecognizeLine("helo " + long_line, WeightSet{}), "HELO " + long_line);
  EXPECT_EQ(engine.RecognizeLine("hepl wrld world", WeightSet{}), "help WRLD world");

  std::string many;
  for (int i = 0; i < 1'000'000; ++i) many += LetterWord(i) + "\n";
  engine.LoadWords(folder.WriteFile("many.txt", many));
  EXPECT_EQ(engine.WordCount(), 1'000'000u);
  const std::string first = LetterWord(0);
  const std::string last = LetterWord(999'999);
  EXPECT_EQ(engine.RecognizeLine(first + " QUAKE zzz " + last, WeightSet{}),
            first + " quake ZZZ " + last);
}

TEST(HostileWordFileTest, UnopenableFilesFailWithTheNameAndChangeNothing) {
  test_support::TempDir folder;
  const std::string unreadable = folder.WriteFile("QuenvarWrds.txt", "secret\n");
  fs::permissions(unreadable, fs::perms::none);
  fs::permissions(folder.path(), fs::perms::all);  // the unprivileged reader must get in
  const std::string folder_name = folder.path().string();
  const std::string is_a_folder = ": it is a folder, not a regular file";
  const std::pair<std::string, std::string> cases[] = {
      {unreadable, ""},
      {folder_name, is_a_folder},
      {folder_name + "/", is_a_folder},
      {folder_name + "/missing/QuenvarWrds.txt", ""},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(test_support::RunWithoutRoot([&] {
      QuenvarClass engine;
      engine.LoadWordsFromText("Hello\nhelp\nworld\n");
      try {
        engine.LoadWords(name);
      } catch (const FileOpenError& error) {
        return error.what() == "Cannot open file " + name + reason &&
               engine.RecognizeLine("helo wrld", WeightSet{}) == "Hello WRLD";
      }
      return false;
    }));
  }
}

TEST(HostileLineTest, HugeAndBinaryLinesMatchTheModel) {
  // Letter counts wrap at 256: a word of 1,000,000 h has a letter total of
  // 64, and so the entry of 64 h is its candidate.
  const std::string word_file = "Hello\nhelp\nworld\n" + std::string(300, 'h') + "\n" +
                                std::string(64, 'h') + "\n" + std::string(44, 'e') + "x\n";
  QuenvarClass engine;
  engine.LoadWordsFromText(word_file);
  literal::Dictionary model;
  model.Load(word_file);

  // The model cuts lines one erased byte at a time; its word recognition
  // is linear, so huge one-word lines go to it as words.
  const std::string one_word_lines[] = {std::string(1'000'000, 'h'),
                                        std::string(1'000'000, 'H') + "ELO",
                                        std::string(300, 'h'), std::string(299, 'h') + "o"};
  for (const std::string& line : one_word_lines) {
    for (const WeightSet& weights : WeightSets()) {
      const std::string upper = UpperCaseForTest(line);
      EXPECT_EQ(engine.RecognizeLine(line, weights), model.RecognizeWord(upper, weights))
          << "line of " << line.size() << " letters";
    }
  }
  EXPECT_EQ(engine.RecognizeLine(std::string(1'000'000, 'h'), WeightSet{}), std::string(64, 'h'));
  EXPECT_EQ(engine.RecognizeLine(std::string(1 << 20, '\xff') + "x" + std::string(1 << 20, '\x01'),
                                 WeightSet{}),
            "X");

  std::string control_bytes;
  for (int b = 0; b < 32; ++b) control_bytes += static_cast<char>(b);
  std::string high_bytes;
  for (int b = 128; b < 256; ++b) high_bytes += static_cast<char>(b);
  ExpectSameAsModel(engine, word_file,
                    {control_bytes, high_bytes, control_bytes + "helo" + high_bytes + "wrld",
                     std::string(301, 'e') + "\x7f" + std::string(44, 'E') + "X"});
}

}  // namespace
}  // namespace quenvar
