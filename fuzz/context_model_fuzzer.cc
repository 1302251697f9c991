// A context model file, made whole: any body with the checksum it needs, so
// that every check of the tables behind the checksum is reached. A file the
// engine reads must write back as the very same bytes, and no look-up or
// choice of readings over it may leave its arrays or overflow. Or text to
// learn from: the model learned must come back as it was written.
//
// Input: one byte (bit 0: learn from text), then the body of a model file
// without its last eight bytes, or the text.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/context_correction.h"
#include "engine/context_learning.h"
#include "engine/context_model.h"
#include "engine/index_file.h"
#include "fuzz/fuzz_support.h"

namespace quenvar::fuzz {
namespace {

constexpr size_t kMostWordsLookedAt = 64;

/// Every look-up over the model's first words, the start, the end and a
/// word it never saw, and a choice of readings over them.
void LookUpEverything(const ContextModel& model, std::string_view text) {
  std::vector<ContextWord> words = {kSentenceStart, kSentenceEnd, kUnseenWord, model.Find(text)};
  const size_t learned = std::min(model.LearnedWords(), kMostWordsLookedAt);
  for (size_t i = 0; i < learned; ++i) words.push_back(static_cast<ContextWord>(i + 2));
  for (const ContextWord a : words) {
    for (const ContextWord b : words) {
      (void)model.SawPair(a, b);
      if (model.LogProbability(a, b) > 0) Fail("a probability above 1", text);
    }
    (void)model.TimesSeen(a);
  }
  if (model.SpellingLogProbability(text) > 0) Fail("a spelling likelier than certain", text);
  std::mt19937 random(static_cast<uint32_t>(text.size()));
  std::vector<CandidateReadings> sentence(1 + random() % 5);
  for (CandidateReadings& readings : sentence) {
    readings.resize(1 + random() % 10);
    for (size_t k = 0; k < readings.size(); ++k) {
      readings[k].as_typed = k == 0;
      readings[k].entry = k == 0 && random() % 2 ? CandidateReading::kNoEntry : static_cast<uint32_t>(k);
      readings[k].model_word = words[random() % words.size()];
      readings[k].spelling_log = model.SpellingLogProbability(text) - model.TypicalSpellingLog();
      readings[k].score_gap = random();
      readings[k].edit_distance = random() % 33;
    }
  }
  const std::vector<size_t> chosen = ChooseReadings(sentence, model, ContextWeights{});
  for (size_t w = 0; w < chosen.size(); ++w) {
    if (chosen[w] >= sentence[w].size()) Fail("a reading chosen that is not there", text);
  }
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return -1;
  const std::string_view body = AsText(bytes.subspan(1));
  if (bytes[0] & 1) {
    ContextLearner learner;
    learner.AddLine(body);
    const ContextTables tables = learner.Tables();
    const std::string file = ContextFileBytes(tables);
    if (!(ParseContextFile(file) == tables)) Fail("a learned model does not read back", body);
    LookUpEverything(ContextModel(tables), body);
    return 0;
  }
  std::string file(body);
  const uint64_t checksum = HashBytes(file);
  file.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  ContextTables tables;
  try {
    tables = ParseContextFile(file);
  } catch (const ContextModelError&) {
    return 0;
  }
  ExpectEqual("the file written from the tables read", file, ContextFileBytes(tables), "");
  LookUpEverything(ContextModel(std::move(tables)), body.substr(0, 40));
  return 0;
}

}  // namespace quenvar::fuzz
