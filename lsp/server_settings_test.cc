/*
 * Feeds in-memory JSON to ApplySettings and ApplyProjectSettings and compares the resulting
 * settings, reading no files. Most comparisons cover the whole struct through its defaulted
 * equality, so a reader that touched a neighbouring field would fail them too.
 */
#include "lsp/server_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {
namespace {

using nlohmann::json;

TEST(ServerSettingsTest, ReadsEverySetting) {
  std::vector<std::string> problems;
  const ServerSettings settings = ApplySettings(
      {}, json::parse(R"({"quenvar": {"wordList": "/w", "weights": "/t.INI", "severity": "warning",
          "minWordLength": 4, "ignorePatterns": ["TODO\\w+"], "commentsAndStringsOnly": true,
          "languages": ["cpp"], "checkOn": "save", "suggestionCount": 3, "positionEncoding": "utf-32",
          "maxRepeatsPerWord": 0, "vocabularies": ["golang", "team/words.txt"]}})"),
      problems);
  EXPECT_TRUE(problems.empty());
  // Each field below is given a value other than its default, so a reader that accepted its value
  // without storing it would be noticed. A new setting belongs both here and in the JSON.
  ServerSettings expected;
  expected.word_list = "/w";
  expected.weights_file = "/t.INI";
  expected.severity = 2;
  expected.min_word_length = 4;
  expected.ignore_patterns = {"TODO\\w+"};
  expected.comments_and_strings_only = true;
  expected.languages = {"cpp"};
  expected.check_while_typing = false;
  expected.suggestion_count = 3;
  expected.position_encoding = PositionEncoding::kUtf32;
  expected.max_repeats_per_word = 0;
  expected.vocabularies = {"golang", "team/words.txt"};
  EXPECT_EQ(settings, expected);
}

TEST(ServerSettingsTest, BadValuesAreReportedAndLeftOut) {
  // Holds wrong types as well as values just outside a range, such as 0 for a minimum of 1 and -1
  // for a minimum of 0.
  const json cases[] = {
      {{"severity", 9}},         {{"severity", "loud"}},       {{"minWordLength", 0}},
      {{"minWordLength", "3"}},  {{"ignorePatterns", "x"}},    {{"ignorePatterns", {1}}},
      {{"checkOn", "never"}},    {{"suggestionCount", -1}},    {{"wordList", 5}},
      {{"commentsAndStringsOnly", "yes"}}, {{"positionEncoding", "utf8"}}, {{"positionEncoding", 8}},
      {{"maxRepeatsPerWord", -1}}, {{"maxRepeatsPerWord", 2.5}}, {{"vocabularies", "golang"}}};
  for (const json& object : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(ApplySettings({}, object, problems), ServerSettings{}) << object;
    EXPECT_EQ(problems.size(), 1u) << object;
  }
  // An array is refused as a whole, with one problem, whereas null in the next test is accepted as
  // nothing set.
  std::vector<std::string> problems;
  EXPECT_EQ(ApplySettings({}, json::array(), problems), ServerSettings{});
  EXPECT_EQ(problems.size(), 1u);
}

TEST(ServerSettingsTest, LaterChannelsOverrideEarlierOnesSettingBySetting) {
  std::vector<std::string> problems;
  ServerSettings settings = ApplySettings({}, {{"severity", 1}, {"minWordLength", 5}}, problems);
  // The first result serves as `base`, so only severity moves, from 1 to 4, and the 5 set earlier
  // survives.
  settings = ApplySettings(settings, {{"severity", "hint"}}, problems);
  EXPECT_EQ(settings.severity, 4);
  EXPECT_EQ(settings.min_word_length, 5u);
  EXPECT_EQ(ApplySettings(settings, nullptr, problems), settings);
}

TEST(ServerSettingsTest, AProjectsVocabularyPathIsNamedFromItsRoot) {
  std::vector<std::string> problems;
  // One entry for each treatment: a bare name is kept, a relative path is joined to the root, an
  // absolute path is kept.
  const ServerSettings settings = ApplyProjectSettings(
      {}, {{"vocabularies", {"golang", "team/words.txt", "/etc/words.txt"}}}, "/home/me/project", problems);
  EXPECT_EQ(settings.vocabularies,
            (std::vector<std::string>{"golang", "/home/me/project/team/words.txt", "/etc/words.txt"}));
}

}  // namespace
}  // namespace quenvar::lsp
