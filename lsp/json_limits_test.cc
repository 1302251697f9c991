/*
 * Tests the bounded JSON parser on both sides of its depth and value limits, then on broken text
 * and on comments. An expected problem of "" means the text must be read, and its value must equal
 * what the library's plain parser gives.
 */
#include "lsp/json_limits.h"

#include <gtest/gtest.h>

namespace quenvar::lsp {
namespace {

// The outermost array has depth 0, so 64 levels end at depth 63 and pass, while the 65th reaches
// the limit.
std::string Arrays(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

/// An array of `count` zeros: `count` + 1 values with the array itself.
std::string Zeros(size_t count) {
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "0" : ",0";
  return text + "]";
}

TEST(JsonLimitsTest, TakesWhatARealMessageHoldsAndRefusesWhatNoneDoes) {
  const struct {
    const char* name;
    std::string text;
    std::string problem;  // empty: read
  } cases[] = {
      {"the deepest taken", Arrays(kMaxJsonDepth), ""},
      {"one level deeper", Arrays(kMaxJsonDepth + 1), "nested deeper than 64 levels"},
      {"a million levels", Arrays(1000000), "nested deeper than 64 levels"},
      {"deep inside an object", R"({"a":1,"b":)" + Arrays(100) + "}", "nested deeper than 64 levels"},
      {"the most values", Zeros(kMaxJsonValues - 1), ""},
      {"one value more", Zeros(kMaxJsonValues), "more than 1000000 values"},
      {"no JSON", "{not json", "no valid JSON (or no valid UTF-8)"},
      {"no UTF-8", "[\"\xFF\"]", "no valid JSON (or no valid UTF-8)"},
      {"a comment where none is taken", "// x\n{}", "no valid JSON (or no valid UTF-8)"},
      {"a long string", "\"" + std::string(10 << 20, 'x') + "\"", ""},
  };
  for (const auto& c : cases) {
    const BoundedJson parsed = ParseBoundedJson(c.text);
    EXPECT_EQ(parsed.problem, c.problem) << c.name;
    // Null can stand for a refusal here because no accepted case is the bare text null.
    EXPECT_EQ(parsed.value.is_null(), !c.problem.empty()) << c.name;
    // The plain parse runs without the callback, so equality shows that the limits dropped
    // nothing.
    if (c.problem.empty()) EXPECT_EQ(parsed.value, nlohmann::json::parse(c.text)) << c.name;  // whole
  }
}

TEST(JsonLimitsTest, ReadsValuesWholeAndCommentsWhenAsked) {
  const BoundedJson parsed = ParseBoundedJson("// settings\n{\"a\": [1, {\"b\": \"c\"}], /* x */ \"d\": null}", true);
  ASSERT_EQ(parsed.problem, "");
  // The null member "d" must survive, which tells a null that was read from a value that was
  // dropped.
  EXPECT_EQ(parsed.value, nlohmann::json::parse(R"({"a": [1, {"b": "c"}], "d": null})"));
}

}  // namespace
}  // namespace quenvar::lsp
