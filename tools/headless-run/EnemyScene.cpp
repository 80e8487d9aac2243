/*
 * Readies the game state for each scene that replaces the boot, then lets the matching playscene
 * builder fill the task list. PrepareScene runs first in each builder, so sheets, level, mode and
 * stage are set before the scene's own tasks exist. The ship and weapon scenes can refuse a mode,
 * and the scoring scene also edits the run's input.
 */
#include "EnemyScene.h"

#include "engine/core/GameState.h"
#include "engine/image/BitmapLoader.h"
#include "play/PlayerBase.h"
#include "support/play/BulletScene.h"
#include "support/play/PlayScene.h"
#include "support/play/ScoringScene.h"
#include "support/play/ShipScene.h"
#include "support/play/WeaponScene.h"

namespace headless {

namespace {

// The sheets from the game folder's "data.pck" and a stage at Normal with
// the Anchor ship.
void PrepareScene(GameState& game, std::uint8_t mode = 0) {
    game.dataPack.Open("data.pck");
    LoadBitmapForImageType(u"common.bmp", &game.commonSheet);
    LoadBitmapForImageType(u"enemy.bmp", &game.enemySheet);
    game.play.level = 1;
    game.play.mode = mode;
    game.play.current.stage = 0;
}

}  // namespace

void BuildEnemyScene(GameState& game) {
    PrepareScene(game);
    playscene::BuildEnemyScene(game.tasks);
}

void BuildBulletScene(GameState& game) {
    PrepareScene(game);
    playscene::BuildBulletScene(game.tasks);
}

bool BuildShipScene(GameState& game, std::int32_t mode) {
    PrepareScene(game, static_cast<std::uint8_t>(mode));
    if (!playscene::BuildShipScene(game.tasks, mode)) {
        // The builder may have added tasks before it gave up, so they are killed and one update
        // pass runs over the list before false is returned.
        game.tasks.KillAll();
        game.tasks.UpdateAll();
        return false;
    }
    return true;
}

bool BuildWeaponScene(GameState& game, std::int32_t mode, std::int32_t weapon) {
    PrepareScene(game, static_cast<std::uint8_t>(mode));
    PlayerBase* ship = playscene::CreateShipOfMode(game.tasks, mode);
    if (ship == nullptr) {
        return false;
    }
    playscene::BuildWeaponScene(game.tasks, *ship, weapon);
    return true;
}

void BuildScoringScene(GameState& game, std::vector<std::uint8_t>& input) {
    PrepareScene(game);
    playscene::BuildScoringScene(game.tasks);
    if (input.empty()) {
        input = playscene::ScoringSceneInput();
    }
    const auto pause = static_cast<std::size_t>(playscene::kScoringPauseFrame);
    // The pause is held for two frames, so the input must reach index pause + 1. With a pause
    // frame of 100, 40 bytes grow to 102, zero filled; longer input keeps its other bits.
    if (input.size() < pause + 2) {
        input.resize(pause + 2, 0);
    }
    input[pause] |= InputBits::Button4;
    input[pause + 1] |= InputBits::Button4;
}

}  // namespace headless
