// The forms a right word takes in running text that no list spells out:
// its possessive and its contractions. Every checker accepts them by the
// same rule, so "nation's", "it's" and "isn't" are right wherever "nation",
// "it" and "is" are.
#pragma once

#include <functional>
#include <string_view>

namespace quenvar {

/// The stem of `word` when it is a possessive (X's, and Xs' of a stem that
/// ends in s) or a contraction in 's, 'll, 've, 're or 'd, or in n't of a
/// verb that takes it (is, does, could, ...), matched in any case ("IT'S");
/// empty when it is none of them. Plain apostrophes only.
std::string_view StemOfClitic(std::string_view word);

/// True when `word` is a possessive or a contraction (StemOfClitic) whose
/// stem `right` takes.
bool IsCliticOfRightWord(std::string_view word, const std::function<bool(std::string_view)>& right);

}  // namespace quenvar
