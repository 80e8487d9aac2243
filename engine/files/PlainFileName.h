#pragma once

#include <cstddef>
#include <string_view>

// Names that come from data (stage scripts name images and sounds) may open
// loose files in the game folder, so they must not be able to reach outside
// it: a plain name has no separator, no drive or absolute prefix, is not "."
// or "..", holds no control characters and is of bounded length.
inline constexpr std::size_t kMaxPlainFileName = 255;

bool IsPlainFileName(std::u16string_view name);
bool IsPlainFileName(std::string_view name);
