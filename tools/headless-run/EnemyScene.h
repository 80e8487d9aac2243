#pragma once

class GameState;

namespace headless {

// Instead of the boot: test enemies sent on the four stock courses, one
// every 24 frames, under the fire of a ship that shoots by itself (and moves
// and fires by the input). Loads "common.bmp" and "enemy.bmp" from the game
// folder's "data.pck".
void BuildEnemyScene(GameState& game);

// Instead of the boot: emitters flying down the field that fire every kind
// of fan and special bullet at the ship, which shoots them down in every
// kind of explosion while its shield cancels the bullets that reach it. The
// same sheets.
void BuildBulletScene(GameState& game);

}  // namespace headless
