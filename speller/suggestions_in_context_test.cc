#include "speller/suggestions_in_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/context_world.h"

namespace quenvar {
namespace {

std::vector<std::string> Texts(const std::vector<CasedSuggestion>& suggestions) {
  std::vector<std::string> texts;
  for (const CasedSuggestion& suggestion : suggestions) texts.push_back(suggestion.text);
  return texts;
}

/// Spellers over the context world's words, with its model and without.
class SuggestInContextTest : public ::testing::Test {
 protected:
  Speller SpellerOf(std::optional<ContextModel> model) const {
    // The same entries in the same order, so that the world's ranking data fit.
    std::string words;
    for (size_t i = 0; i < world_.dictionary.WordCount(); ++i) words += std::string(world_.dictionary.Word(i)) + "\n";
    QuenvarClass dictionary;
    dictionary.LoadWordsFromText(words);
    return Speller(std::make_shared<const SpellerWords>(std::move(dictionary), world_.data, WordReading{}, std::move(model)),
                   SettingsWeights{});
  }

  const test_support::ContextWorld world_;
  const Speller in_context_ = SpellerOf(world_.model);
  const Speller alone_ = SpellerOf(std::nullopt);
};

TEST_F(SuggestInContextTest, TheNeighboursPickTheFirst) {
  // The ranking puts "thin" before "this" for "thni", "form" before "from"
  // for "forn": one slip against two.
  const struct {
    std::string word;
    NeighbourWords neighbours;
    std::string first;
  } cases[] = {
      {"thni", {"of", "book"}, "this"},
      {"thni", {"a", "man"}, "thin"},
      {"forn", {"go", "here"}, "from"},
      {"forn", {"", ""}, "form"},  // nothing said: the slips decide
      {"thni", {"", "is"}, "this"},  // a sentence's start says something
      {"ib", {"not", ""}, "in"},     // and so does its end
      {"Forn", {"go", "here"}, "From"},  // in the case typed
  };
  for (const auto& c : cases) {
    const std::vector<CasedSuggestion> suggestions = SuggestInContext(in_context_, c.word, c.neighbours, 5);
    ASSERT_FALSE(suggestions.empty()) << c.word;
    EXPECT_EQ(suggestions.front().text, c.first) << c.neighbours.left << " " << c.word << " " << c.neighbours.right;
  }
  EXPECT_EQ(in_context_.Suggest("thni", 1).front().text, "thin");
  EXPECT_EQ(in_context_.Suggest("forn", 1).front().text, "form");
  EXPECT_EQ(SuggestInContext(in_context_, "forn", {"go", "here"}, 2).size(), 2u) << "no more than asked";
}

TEST_F(SuggestInContextTest, TheSameSuggestionsInAnotherOrder) {
  for (const char* word : {"forn", "fomr", "thni", "stiar"}) {
    std::vector<std::string> ranked = Texts(in_context_.Suggest(word, 20));
    std::vector<std::string> ordered = Texts(SuggestInContext(in_context_, word, {"the", "is"}, 20));
    std::sort(ranked.begin(), ranked.end());
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(ordered, ranked) << word;
  }
}

TEST_F(SuggestInContextTest, WithoutAModelTheRankingsOrder) {
  for (const char* word : {"forn", "Thni", "tehn"}) {
    EXPECT_EQ(Texts(SuggestInContext(alone_, word, {"foot", "the"}, 4)), Texts(alone_.Suggest(word, 4))) << word;
  }
}

}  // namespace
}  // namespace quenvar
