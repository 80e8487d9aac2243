/*
 * Runs the item that adds a crystal when it is collected. ItemBase supplies the fall, the homing
 * and the small hit test, steered by the constants and the two state bytes kept here. Collect pays
 * the score and the crystal itself, then ends the item.
 */
#include "play/ScoreItem.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/sound/SoundEffect.h"
#include "play/ItemEffects.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"

namespace {
constexpr ItemBase::HomingFall kFall{28, 5.0f, ScoreItem::kBottom};
constexpr int kCell = 16;
constexpr int kCellY = 112;
}  // namespace

ScoreItem::ScoreItem(float x, float y)
    : ItemBase(x, y, HomingItemStart(x, y)), anim(static_cast<std::uint8_t>(RandomU32() % 48)), homing(0), overEnemy(0) {
    // Draw skips negative frames, so the item stays unseen until the counter reaches 0.
    frame = -2;
}

void ScoreItem::Update() { StepHomingFall(kFall, homing, overEnemy); }

// Over an enemy it shows on one play-time frame in four.
void ScoreItem::Draw() {
    GameState& gs = GameState::Instance();
    const std::uint32_t playTime = gs.config.battleReport[BattleReportCounters::PlayTime];
    if (frame < 0 || (overEnemy != 0 && playTime % 4 != 0)) {
        return;
    }
    // Each of the 16 cells lasts three draws: anim 47 reads column 15, at x = 240. As anim
    // advances only when the item is drawn, the animation slows while the item blinks over an
    // enemy.
    DIB4::Blit(&gs.commonSheet, &gs.screen, SpriteLeft(x, kCell), SpriteTop(y, kCell), kCell, kCell,
               kCell * (anim / 3), kCellY);
    anim = static_cast<std::uint8_t>((anim + 1) % 48);
}

bool ScoreItem::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return HitTestSmall(playerX, playerY, playerShape);
}

void ScoreItem::Collect(PlayerBase*) {
    GameState& gs = GameState::Instance();
    StageStartRecord& record = gs.play.current;
    record.score += kScore;
    gs.play.stageScore += kScore;
    record.crystal += 1;
    // Watching a replay leaves the player's lasting count alone, while score and crystals still
    // rise as they did in play.
    if (gs.play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::ScoreItems] += 1;
    }
    PlaySE(SoundEffectId::ScoreItem);
    if (owner != nullptr) {
        // The crystal was added above, so the effect receives the new count with this item
        // included.
        owner->CreateBack<ScoreItemGetEffect>(ScoreItemGetEffect::kLayer, x, y, static_cast<std::int32_t>(record.crystal));
    }
    state = TaskState::Dead;
}

// anim only shows the item.
void ScoreItem::HashPlay(PlayHash& hash) const {
    ItemBase::HashPlay(hash);
    hash.U8(homing);
    hash.U8(overEnemy);
}
