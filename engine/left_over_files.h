// Cleaning up after a writer that was killed in the middle: the temporary
// file it wrote beside its target before the rename that never came.
#pragma once

#include <functional>
#include <string_view>

namespace quenvar {

/// Which names in a folder are a writer's temporaries.
using TemporaryName = std::function<bool(std::string_view name)>;

/// Removes each regular file in the folder open as `folder` whose name
/// `is_temporary` picks and which was last written before this process
/// started: a writer at work now, in this process or another, wrote its
/// temporary since, so only what a killed writer left goes.
void RemoveLeftOverTemporaries(int folder, const TemporaryName& is_temporary);

/// True when `name` is `prefix` followed by at least one byte of `tail`.
bool HasTail(std::string_view name, std::string_view prefix, std::string_view tail);

}  // namespace quenvar
