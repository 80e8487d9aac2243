#include "EnemyScene.h"

#include "engine/core/GameState.h"
#include "engine/image/BitmapLoader.h"
#include "support/play/BulletScene.h"
#include "support/play/PlayScene.h"

namespace headless {

namespace {

// The sheets from the game folder's "data.pck" and a stage at Normal with
// the Anchor ship.
void PrepareScene(GameState& game) {
    game.dataPack.Open("data.pck");
    LoadBitmapForImageType(u"common.bmp", &game.commonSheet);
    LoadBitmapForImageType(u"enemy.bmp", &game.enemySheet);
    game.play.level = 1;
    game.play.mode = 0;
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

}  // namespace headless
