#pragma once

#include <cstdint>
#include <vector>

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

// Instead of the boot: the ship of the play mode, flown by the input, among
// test enemies that stand, cross and fire aimed bullets, with medals
// dropping in. False, with nothing built, for a mode whose ship the game
// does not have yet.
bool BuildShipScene(GameState& game, std::int32_t mode);

// Instead of the boot: the ship of the play mode, started with the weapon,
// standing under rows of targets that come back when shot down, among 300
// drifting bullets; the harness holds its fire. False as above.
bool BuildWeaponScene(GameState& game, std::int32_t mode, std::int32_t weapon);

// Instead of the boot: the scoring scene, in which the Anchor ship anchors
// an enemy, kills others with its weapon, fills a secret ring, breaks a
// secret box and cancels the bullets on screen into score, and then pauses.
// Without input of the run's own, the ship flies on the scene's bytes; the
// pause is pressed at the scene's end either way.
void BuildScoringScene(GameState& game, std::vector<std::uint8_t>& input);

}  // namespace headless
