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
          "languages": ["cpp"], "checkOn": "save", "suggestionCount": 3, "positionEncoding": "utf-32"}})"),
      problems);
  EXPECT_TRUE(problems.empty());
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
  EXPECT_EQ(settings, expected);
}

TEST(ServerSettingsTest, BadValuesAreReportedAndLeftOut) {
  const json cases[] = {
      {{"severity", 9}},         {{"severity", "loud"}},       {{"minWordLength", 0}},
      {{"minWordLength", "3"}},  {{"ignorePatterns", "x"}},    {{"ignorePatterns", {1}}},
      {{"checkOn", "never"}},    {{"suggestionCount", -1}},    {{"wordList", 5}},
      {{"commentsAndStringsOnly", "yes"}}, {{"positionEncoding", "utf8"}}, {{"positionEncoding", 8}}};
  for (const json& object : cases) {
    std::vector<std::string> problems;
    EXPECT_EQ(ApplySettings({}, object, problems), ServerSettings{}) << object;
    EXPECT_EQ(problems.size(), 1u) << object;
  }
  std::vector<std::string> problems;
  EXPECT_EQ(ApplySettings({}, json::array(), problems), ServerSettings{});
  EXPECT_EQ(problems.size(), 1u);
}

TEST(ServerSettingsTest, LaterChannelsOverrideEarlierOnesSettingBySetting) {
  std::vector<std::string> problems;
  ServerSettings settings = ApplySettings({}, {{"severity", 1}, {"minWordLength", 5}}, problems);
  settings = ApplySettings(settings, {{"severity", "hint"}}, problems);
  EXPECT_EQ(settings.severity, 4);
  EXPECT_EQ(settings.min_word_length, 5u);
  EXPECT_EQ(ApplySettings(settings, nullptr, problems), settings);
}

}  // namespace
}  // namespace quenvar::lsp
