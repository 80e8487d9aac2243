#pragma once

#include <cstdint>
#include <string>

class DIB;
class TaskManager;

namespace headless {

// FNV-1a over the back buffer's pixels, row by row from the top, each pixel
// in its stored byte order.
std::uint64_t HashBackBuffer(const DIB& image);
// "0:GameInit 15:LogoScreen(dead)": every task in chain order by layer and
// class, dead ones marked.
std::string DescribeTasks(const TaskManager& tasks);

}  // namespace headless
