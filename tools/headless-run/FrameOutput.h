#pragma once

#include <cstdint>
#include <string>

class DIB;
class TaskManager;
struct PlayState;

namespace headless {

// FNV-1a over the back buffer's pixels, row by row from the top, each pixel
// in its stored byte order.
std::uint64_t HashBackBuffer(const DIB& image);
// FNV-1a over the play state's fields in declaration order, little-endian.
std::uint64_t HashPlayState(const PlayState& play);

// "0:GameInit 15:LogoScreen(dead)": every task in chain order by layer and
// class, dead ones marked.
std::string DescribeTasks(const TaskManager& tasks);

}  // namespace headless
