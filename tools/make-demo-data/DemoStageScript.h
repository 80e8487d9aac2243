#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// The demo stage's script: one wave for every spawn id, in id order, two
// seconds apart, every object on the field. A class shows once its issue
// registers it; until then its wave is skipped.
std::vector<std::uint8_t> StageScript();

}  // namespace demo
