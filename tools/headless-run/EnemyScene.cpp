#include "EnemyScene.h"

#include "engine/core/GameState.h"
#include "engine/image/BitmapLoader.h"
#include "support/play/PlayScene.h"

namespace headless {

void BuildEnemyScene(GameState& game) {
    game.dataPack.Open("data.pck");
    LoadBitmapForImageType(u"common.bmp", &game.commonSheet);
    LoadBitmapForImageType(u"enemy.bmp", &game.enemySheet);
    game.play.level = 1;
    game.play.mode = 0;
    game.play.current.stage = 0;
    playscene::BuildEnemyScene(game.tasks);
}

}  // namespace headless
