/*
 * Detects the boot's hand-over to the title and swaps a named pack script in for it.
 */
#include "ScriptRun.h"

#include <cstdio>

#include "engine/core/GameState.h"
#include "frontend/SetUpScreen.h"
#include "frontend/TitleScreenInit.h"

namespace headless {

bool BootReachedTitle(const GameState& game) { return FindTaskOfClass<TitleScreenInit>(game.tasks) != nullptr; }

bool RunScriptInPlaceOfTitle(GameState& game, const std::string& name) {
    game.tasks.KillAll();
    // Widening each char to one UTF-16 unit is right only for ASCII, which ParseArguments enforces
    // for --script.
    const std::u16string entry(name.begin(), name.end());
    if (!game.stageControl.LoadEvents(&game.dataPack, entry)) {
        std::fprintf(stderr, "headless-run: data.pck has no script %s\n", name.c_str());
        return false;
    }
    game.backGround.ClearObjects();
    KeepBackGroundTasks(game.tasks);
    return true;
}

}  // namespace headless
