#pragma once

#include <string>

class GameState;

namespace headless {

// Whether the boot has handed over to the title: its set-up task is waiting
// for its first update.
bool BootReachedTitle(const GameState& game);

// Instead of the title: every task goes, the named script of "data.pck" is
// loaded and runs with the background from the next update on, with no game
// set up. False, with a message, when the pack has no such script.
bool RunScriptInPlaceOfTitle(GameState& game, const std::string& name);

}  // namespace headless
