// A small world for tests of correction by context: a word list with
// frequencies, and a context model learned from a few sentences of it.
#pragma once

#include "engine/context_model.h"
#include "engine/quenvar.h"
#include "engine/ranking_data.h"

namespace quenvar::test_support {

/// The sentences the model of ContextWorld learned, twenty times each.
inline constexpr char kContextWorldText[] =
    "we go up the stair. the foot of the stair. this is not a primary aim of this book\n"
    "I want to go from here. I didn t go. we did not go in. a thin man is here\n";

/// The world; its members may be read and corrected against as they are.
struct ContextWorld {
  ContextWorld();

  QuenvarClass dictionary;
  RankingData data;
  ContextModel model;
};

}  // namespace quenvar::test_support
