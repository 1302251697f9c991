// Settings-file text that several layers expect to the byte.
#pragma once

namespace quenvar::test_support {

/// A settings file as the first write of the default weights leaves it, and
/// as `quenvar weights` prints them.
inline constexpr char kDefaultSettingsText[] =
    "[Weights]\n"
    "RightFirstLet=25\n"
    "RightLastLet=25\n"
    "RightLength=10\n"
    "RightLetter=5\n"
    "RightLetPos=5\n"
    "MinimumScore=35\n"
    "WrongLetter=500\n"
    "NotRightLetter=5\n"
    "NotRightFirstLet=25\n"
    "NotRightLastLet=25\n"
    "MinLengthRatio=80\n";

}  // namespace quenvar::test_support
