// Word-file bytes and a line of input: the engine loads them and recognizes
// the line, and must agree with the literal model of the rules on the
// dictionary, on every word of the line and on the line as a whole.
//
// Input: the word file first (FuzzedDataProvider's random-length string, so
// a backslash followed by another byte ends it), then the line; the weights
// come from the last bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"
#include "engine/split_words.h"
#include "engine/testing/literal_model.h"
#include "fuzz/fuzz_support.h"

namespace quenvar::fuzz {
namespace {

// The literal model inserts one line at a time into a sorted list; keep its
// quadratic load short.
constexpr size_t kMaxWordFile = 8192;

std::string JoinViews(const std::vector<std::string_view>& views) {
  std::string joined;
  for (std::string_view view : views) joined.append(view).push_back('\n');
  return joined;
}

std::string JoinStrings(const std::vector<std::string>& strings) {
  std::string joined;
  for (const std::string& s : strings) joined.append(s).push_back('\n');
  return joined;
}

std::string ProfileText(const ApproximizerClass& profile) {
  std::string text = std::to_string(profile.LetterTotal);
  for (uint8_t count : profile.LetterCounts) text += " " + std::to_string(count);
  return text;
}

std::string ProfileText(const literal::Profile& profile) {
  std::string text = std::to_string(profile.LetterTotal);
  for (uint8_t count : profile.LetterCounts) text += " " + std::to_string(count);
  return text;
}

void ExpectSameDictionary(const QuenvarClass& engine, const literal::Dictionary& model,
                          const std::string& context) {
  ExpectEqual("AllWords", JoinStrings(model.AllWords()), JoinStrings(engine.AllWords()), context);
  for (size_t i = 0; i < engine.WordCount(); ++i) {
    ExpectEqual("profile of " + Escaped(engine.Word(i)),
                ProfileText(model.ProfileOf(static_cast<int>(i))),
                ProfileText(engine.ProfileOf(i)), context);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string list(1, letter);
    ExpectEqual("first-letter list " + list, JoinStrings(model.FirstLetterWords(letter)),
                JoinViews(engine.FirstLetterWords(letter)), context);
    ExpectEqual("last-letter list " + list, JoinStrings(model.LastLetterWords(letter)),
                JoinViews(engine.LastLetterWords(letter)), context);
  }
}

void ExpectSameRecognition(const QuenvarClass& engine, const literal::Dictionary& model,
                           const std::string& line, const WeightSet& weights,
                           const std::string& context) {
  std::vector<std::string> words;
  SplitWords(line, words);
  for (const std::string& word : words) {
    ExpectEqual("RecognizeWord(\"" + Escaped(word) + "\")", model.RecognizeWord(word, weights),
                engine.RecognizeWord(word, weights), context);
  }
  // The whole line as one word: outside the contract of word recognition,
  // but both must still give the same answer.
  ExpectEqual("RecognizeWord of the whole line", model.RecognizeWord(line, weights),
              engine.RecognizeWord(line, weights), context);
  ExpectEqual("RecognizeLine", model.RecognizeLine(line, weights),
              engine.RecognizeLine(line, weights), context);
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  FuzzedDataProvider data(bytes.data(), bytes.size());
  auto [weights, word_file, context] = ConsumeWordFileInput(data, kMaxWordFile);
  const std::string line = data.ConsumeRemainingBytesAsString();
  context += "\nline \"" + Escaped(line) + "\"";

  const std::filesystem::path file = ScratchFolder() / "QuenvarWrds.txt";
  WriteBytes(file, word_file);
  QuenvarClass engine;
  engine.LoadWords(file.string());
  literal::Dictionary model;
  model.Load(word_file);

  ExpectSameDictionary(engine, model, context);
  ExpectSameRecognition(engine, model, line, weights, context);
  return 0;
}

}  // namespace quenvar::fuzz
