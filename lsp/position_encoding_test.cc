/*
 * Checks how a session's encoding is chosen from the client's offer and the user's setting, and
 * that each encoding's name leads back to it.
 */
#include "lsp/position_encoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {
namespace {

using nlohmann::json;

TEST(PositionEncodingTest, TheClientsOfferComesBeforeTheSetting) {
  struct Case {
    json offered;
    PositionEncoding setting;
    PositionEncoding chosen;
  };
  // Inner braces make a JSON array, while nullptr makes a null and a bare "utf-8" a string;
  // neither of those is a list, so the setting decides.
  const Case cases[] = {
      {nullptr, PositionEncoding::kUtf8, PositionEncoding::kUtf8},
      {json::array(), PositionEncoding::kUtf32, PositionEncoding::kUtf32},
      {"utf-8", PositionEncoding::kUtf32, PositionEncoding::kUtf32},  // no list: not an offer
      {{"utf-16"}, PositionEncoding::kUtf8, PositionEncoding::kUtf16},
      {{"utf-32", "utf-16", "utf-8"}, PositionEncoding::kUtf16, PositionEncoding::kUtf8},
      {{"utf-32"}, PositionEncoding::kUtf8, PositionEncoding::kUtf16},  // UTF-16 is always there
  };
  for (const Case& c : cases) EXPECT_EQ(NegotiatedEncoding(c.offered, c.setting), c.chosen) << c.offered;
}

TEST(PositionEncodingTest, NamesGoBothWays) {
  for (PositionEncoding encoding : {PositionEncoding::kUtf16, PositionEncoding::kUtf8, PositionEncoding::kUtf32}) {
    EXPECT_EQ(PositionEncodingNamed(NameOf(encoding)), encoding);
  }
  // Names match exactly: a change of case or a lost hyphen gives no encoding.
  EXPECT_FALSE(PositionEncodingNamed("UTF-8").has_value());
  EXPECT_FALSE(PositionEncodingNamed("utf8").has_value());
}

}  // namespace
}  // namespace quenvar::lsp
