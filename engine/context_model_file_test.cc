/*
 * Sends tables through ContextFileBytes and ParseContextFile and back, then checks that bad input
 * ends in ContextModelError. SmallTables supplies the little model, learned afresh at each call.
 * Damage is done at two levels: to finished bytes, and to tables before they are written. The last
 * test goes through ContextModel::Read and real files, where the error must also carry the path.
 */
#include "engine/context_model_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/context_learning.h"
#include "engine/context_model.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

// Both "the" and "a" open a sentence here, so word 0, the sentence start, has two followers. The
// damages that swap or repeat pair_word[0] and pair_word[1] need both in that first row.
ContextTables SmallTables() {
  ContextLearner learner;
  learner.AddLine("the cat sat on the mat. the dog sat");
  learner.AddLine("a cat and a dog");
  return learner.Tables();
}

TEST(ContextModelFileTest, TablesComeBackAsWritten) {
  const ContextTables tables = SmallTables();
  EXPECT_EQ(ParseContextFile(ContextFileBytes(tables)), tables);
  // A learner that was given no line must also produce tables that can be written and read.
  EXPECT_EQ(ParseContextFile(ContextFileBytes(ContextLearner().Tables())), ContextLearner().Tables());
}

TEST(ContextModelFileTest, ShortenedOrChangedFilesAreRefused) {
  const std::string bytes = ContextFileBytes(SmallTables());
  // The sizes 0, 7, 14 and so on stay below the full size, so the empty file is tried and the
  // whole one is not.
  for (size_t size = 0; size < bytes.size(); size += 7) {
    EXPECT_THROW((void)ParseContextFile(std::span(bytes).first(size)), ContextModelError) << size;
  }
  EXPECT_THROW((void)ParseContextFile(bytes + '\0'), ContextModelError);
  for (size_t place = 0; place < bytes.size(); place += 5) {
    std::string changed = bytes;
    // The exclusive or flips one bit, so the byte is sure to differ: 0x41 becomes 0x51.
    changed[place] ^= 0x10;
    EXPECT_THROW((void)ParseContextFile(changed), ContextModelError) << place;
  }
}

TEST(ContextModelFileTest, TablesThatCouldMisleadALookUpAreRefused) {
  // Each is written with a right checksum: only the checks of the values
  // stand between it and a look-up.
  const std::function<void(ContextTables&)> damages[] = {
      [](ContextTables& t) { *std::ranges::find(t.slot_word, 2u) = static_cast<uint32_t>(t.unigram_log.size()); },
      [](ContextTables& t) { *std::ranges::find(t.slot_word, 2u) = 1; },                       // the end is no word
      [](ContextTables& t) { std::ranges::fill(t.slot_word, kEmptySlot); },                   // words missing
      [](ContextTables& t) { std::ranges::fill(t.slot_word, 2); },                            // no empty slot
      [](ContextTables& t) { t.slot_hash.resize(t.slot_hash.size() - 1); t.slot_word.pop_back(); },  // not 2^n
      [](ContextTables& t) { t.first_pair[1] = t.first_pair.back() + 1; },                    // past the end
      [](ContextTables& t) { t.first_pair.back() -= 1; },                                    // not all used
      [](ContextTables& t) { std::swap(t.pair_word[0], t.pair_word[1]); },                    // not rising
      [](ContextTables& t) { t.pair_word[1] = t.pair_word[0]; },                              // twice
      [](ContextTables& t) { t.pair_word[0] = static_cast<uint32_t>(t.unigram_log.size()); },  // no such word
      [](ContextTables& t) { t.pair_log[0] = 1; },                                            // above 1
      [](ContextTables& t) { t.unseen_log = 5; },
      [](ContextTables& t) { t.unigram_log.pop_back(); },                                     // lengths differ
      [](ContextTables& t) { t.letter_log[9] = 2; },
      [](ContextTables& t) { t.letter_log.pop_back(); },                                      // not 27^3
      [](ContextTables& t) { t.typical_spelling_log = 1; },
      [](ContextTables& t) { t.typical_spelling_log = -(1 << 25); },
  };
  // Each damage gets fresh tables, or an earlier one could cause the refusal that a later one is
  // tested for.
  for (size_t i = 0; i < std::size(damages); ++i) {
    ContextTables tables = SmallTables();
    ASSERT_GE(tables.first_pair[1], 2u) << "the sentence start needs two followers";
    damages[i](tables);
    EXPECT_THROW((void)ParseContextFile(ContextFileBytes(tables)), ContextModelError) << "damage " << i;
  }
}

TEST(ContextModelFileTest, ReadingNamesTheFileThatFails) {
  test_support::TempDir folder;
  const std::string missing = (folder.path() / "none.model").string();
  const std::string damaged = folder.WriteFile("bad.model", "not a model at all, but long enough to hold a header");
  for (const std::string& file : {missing, damaged}) {
    try {
      (void)ContextModel::Read(file);
      ADD_FAILURE() << "read " << file;
    } catch (const ContextModelError& error) {
      // ParseContextFile sees bytes and no path, so the name has to be added on the way through
      // Read.
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
  const std::string good = folder.WriteFile("good.model", ContextFileBytes(SmallTables()));
  // This also needs learning to be repeatable: the file holds one run's tables and the right side
  // is another run's.
  EXPECT_EQ(ContextModel::Read(good).Tables(), SmallTables());
}

}  // namespace
}  // namespace quenvar
