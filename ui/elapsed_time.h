// How the main window shows the time a recognition run took.
#pragma once

#include <cstdint>
#include <string>

namespace quenvar {

/// "H:M:S:MS" in plain decimal for a span of `milliseconds`; the sign and
/// whole days drop out, so 25 hours show as 1:0:0:0.
std::string ElapsedTimeText(int64_t milliseconds);

}  // namespace quenvar
