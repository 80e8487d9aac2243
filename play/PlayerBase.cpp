/*
 * Carries a ship through its frame: input becomes motion and scrolling, the weapon ticks and
 * fires, anchors pull the rope and drain energy, and a timed state machine leads from respawn
 * through shield to normal play, or from death to the next life. The ships' Update methods call
 * these steps in their own order, but Move comes first, since the tilt reads the velocity it sets,
 * and UpdateState follows the collisions. Score, energy, rank and lives are kept in the shared
 * PlayState, not in the ship. Drawing changes nothing that HashPlay covers.
 */
#include "play/PlayerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "frontend/Continue.h"     // up: the last life lost hands the game to the continue offer
#include "frontend/GameOver.h"     // up: or, in practice, to the game over
#include "frontend/ReplayRecords.h"  // up: the stage's player data
#include "play/AnchorMarker.h"
#include "play/BulletBase.h"
#include "play/BurnerEffect.h"
#include "play/EnemyBase.h"
#include "play/LineEffects.h"
#include "play/PlayHash.h"
#include "play/PlayerEventEffects.h"
#include "play/ScreenPosition.h"
#include "play/WrappingInt.h"

namespace {

constexpr float kStartX = 32.0f;
constexpr float kStartY = 160.0f;
constexpr float kLeftBound = 4.0f;
constexpr float kRightBound = 188.0f;
constexpr float kTopBound = 4.0f;
constexpr float kBottomBound = 140.0f;
constexpr float kDiagonal = 0.70710677f;
constexpr float kScreenWidth = 160.0f;
constexpr std::int8_t kMaxTilt = 9;
constexpr float kFlyInX = 64.0f;
constexpr float kFlyInY = 80.0f;
constexpr float kFlyInRate = 0.0625f;
constexpr std::int16_t kRankGaugeFull = 128;
constexpr std::int16_t kTopRank = 128;
constexpr int kRankUpLines = 16;
constexpr std::uint32_t kRankUpLineColour = 0x44444444u;
constexpr std::int32_t kMaxEnergy = 512;
constexpr std::uint16_t kEnergyAfterLife = 256;
constexpr std::uint32_t kDrainScore = 10;

// Sprite cells of the common sheet.
constexpr int kShipCell = 32;
constexpr int kShipRowY = 176;
constexpr int kShieldCell = 16;
constexpr int kShieldX = 256;
constexpr int kShieldY = 128;
constexpr int kShieldShown = 40;
constexpr int kHitMarkerCell = 8;
constexpr int kHitMarkerX = 248;
constexpr int kHitMarkerY = 184;
constexpr std::uint32_t kFlashColour = 0x11111111u;
constexpr std::uint8_t kGaugeDot = 2;

// The extra-life thresholds, the first after no extend given.
constexpr std::uint32_t kExtendScores[] = {8000000, 20000000, 40000000, 80000000, 160000000, 320000000};

std::uint32_t PlayTime() { return GameState::Instance().config.battleReport[BattleReportCounters::PlayTime]; }

// True when at least one of the bits is set, so a mask of two buttons means either of them.
bool Held(std::uint8_t byte, std::uint8_t bits) { return (byte & bits) != 0; }

}  // namespace

// A new ship begins in Respawn with the same position and timer that LoseLife sets, so it flies in
// just as after a lost life.
PlayerBase::PlayerBase(std::uint8_t decoy)
    : GameObject(kStartX, kStartY, 0.0f, 0.0f),
      weapon(kNoWeapon),
      invincible(0),
      assist(1),
      decoy(decoy),
      state(PlayerState::Respawn),
      stateTimer(kRespawnFrames) {
    holder.Init(static_cast<std::int8_t>(decoy));
}

// ---- the frame's steps ------------------------------------------------------

void PlayerBase::Move(float speed, float speedButton1, std::uint32_t burnerColour, std::uint8_t particleColour) {
    GameState& gs = GameState::Instance();
    PlayState& play = gs.play;
    // Cleared every frame, so a ship that cannot be controlled has no velocity; the tilt and other
    // steps that read it then see a ship at rest.
    vx = 0.0f;
    vy = 0.0f;
    std::uint8_t byte = gs.playInput.current;
    // Opposite directions cancel out. The bits are removed from the local copy, so the scroll
    // factor and the sparks below do not count them either.
    if (Held(byte, InputBits::Up) && Held(byte, InputBits::Down)) {
        byte &= static_cast<std::uint8_t>(~(InputBits::Up | InputBits::Down));
    }
    if (Held(byte, InputBits::Left) && Held(byte, InputBits::Right)) {
        byte &= static_cast<std::uint8_t>(~(InputBits::Left | InputBits::Right));
    }
    if (Controllable()) {
        const float v = Held(byte, InputBits::Button1) ? speedButton1 : speed;
        // The scroll target follows the ship across the 32 pixels the view
        // can move while the ship crosses the field's 191.
        const float step = 32.0f / (191.0f / v);
        // The factor is used only where left or right is held, so a vertical key is enough to tell
        // a diagonal. At speed 1.75 the scroll target moves about 0.293 a frame, and about 0.207
        // on a diagonal.
        const float f = Held(byte, InputBits::Up | InputBits::Down) ? kDiagonal : 1.0f;
        // The push tests the ship where it stood before this frame's move.
        const float onScreen = x - (play.scroll + play.shakeX);
        if (Held(byte, InputBits::Left)) {
            vx = -v;
            play.SetScrollTarget(play.scrollTarget - f * step);
            // When the ship is outside the view on the side it is heading for, the target moves
            // one more pixel a frame so that the view catches up.
            if (onScreen < 0.0f) {
                play.SetScrollTarget(play.scrollTarget - 1.0f);
            }
        }
        if (Held(byte, InputBits::Right)) {
            vx = v;
            play.SetScrollTarget(play.scrollTarget + f * step);
            if (onScreen > kScreenWidth) {
                play.SetScrollTarget(play.scrollTarget + 1.0f);
            }
        }
        if (Held(byte, InputBits::Up)) {
            vy = -v;
        }
        if (Held(byte, InputBits::Down)) {
            vy = v;
        }
        // Keeps the diagonal as fast as a straight line: 1.75 on both axes becomes about 1.24 on
        // each.
        if (vx != 0.0f && vy != 0.0f) {
            vx *= kDiagonal;
            vy *= kDiagonal;
        }
    }
    // The bounds hold in every state. A ship placed at the start height of 160 is therefore
    // brought to 140 by its first Move, before UpdateState eases it upward.
    x = std::clamp(x + vx, kLeftBound, kRightBound);
    y = std::clamp(y + vy, kTopBound, kBottomBound);

    if (Controllable() || state == PlayerState::Respawn) {
        if (owner == nullptr) {
            return;
        }
        const std::int32_t sparks = Held(byte, InputBits::Up) ? 4 : 1;
        for (float side : {-4.0f, 4.0f}) {
            owner->CreateFront<BurnerEffect>(TaskLayer::Effect, x + side, y + 8.0f, burnerColour);
        }
        for (float side : {-4.0f, 4.0f}) {
            owner->CreateFront<BurnerParticle>(TaskLayer::Effect, sparks, x + side, y + 8.0f, particleColour);
        }
    }
}

// The tilt changes by one a frame, so it takes nine frames from level to full. At rest it comes
// back at the same pace and then swings between 0 and 1, which DrawShip shows as the same level
// cell.
void PlayerBase::StepTilt(std::int8_t& tilt) const {
    if (vx < 0.0f && tilt > -kMaxTilt) {
        --tilt;
    } else if (vx > 0.0f && tilt < kMaxTilt) {
        ++tilt;
    } else if (vx == 0.0f) {
        // At rest it alternates between 0 and 1.
        tilt = static_cast<std::int8_t>(tilt <= 0 ? tilt + 1 : tilt - 1);
    }
}

// For ships with nothing to do between the tick and the shot. The weapon ticks first, so the
// frame's tick is already counted when the shot is tried.
void PlayerBase::CheckFire(const InputEx& input) {
    TickWeapon();
    FireIfHeld(input);
}

// Ticking goes on in Respawn, so the weapon is not frozen while the ship flies in.
void PlayerBase::TickWeapon() {
    if (state != PlayerState::Dead && state != PlayerState::StageOver) {
        holder.Tick(this);
    }
}

void PlayerBase::FireIfHeld(const InputEx& input) {
    // Button 1 both fires and selects the slower speed in Move; button 3 fires at full speed.
    if (Controllable() && Held(input.current, InputBits::Button1 | InputBits::Button3)) {
        holder.TryShoot(this);
    }
}

// A press is the one frame in which the button's counter is exactly 1, so holding the button does
// not repeat the action.
bool PlayerBase::Pressed(int counter) { return GameState::Instance().playInput.counters[counter] == 1; }

void PlayerBase::DrainAnchor() {
    PlayState& play = GameState::Instance().play;
    // With energy left, a frame costs 1 and pays 10 points. With none it pays nothing and raises
    // the rank gauge: from 0, 129 such frames take it past 128, and UpdateState then calls RankUp.
    if (CurrentEnergy() <= 0) {
        play.rankGauge = static_cast<std::int16_t>(play.rankGauge + 1);
        return;
    }
    AddEnergy(-1);
    play.current.score += kDrainScore;
    play.stageScore += kDrainScore;
}

// For ships that keep one anchor, which is entry 0. Without an anchor there is no drain.
void PlayerBase::HoldFirstAnchor() {
    if (anchors.Empty()) {
        return;
    }
    rope.Relax(anchors.entries[0].x, anchors.entries[0].y, x, y);
    DrainAnchor();
}

// For ships with a list: the rope runs to the last entry. The drain is left to the caller, as not
// every such ship has one.
void PlayerBase::RelaxRopeToLast() {
    if (const std::int32_t last = anchors.LastIndex(); last >= 0) {
        rope.Relax(anchors.entries[last].x, anchors.entries[last].y, x, y);
    }
}

void PlayerBase::LetGo(std::int32_t cost) {
    // Too little energy does not stop the release: with 20 left and a cost of 48, AddEnergy leaves
    // 0.
    AddEnergy(-cost);
    anchors.Clear();
    ReturnToDefaultWeapon();
    EraseAllEnemyBullets(owner);
    PlaySE(SoundEffectId::AnchorCancel);
}

// The index -1 asks the holder for its default weapon, the one given to SetDefault.
void PlayerBase::ReturnToDefaultWeapon() { holder.Select(-1); }

// ---- anchoring ----------------------------------------------------------------

void PlayerBase::AttachOne(EnemyBase* enemy) {
    // Clearing first puts the new enemy at entry 0, where HoldFirstAnchor and the ships' own code
    // look for it.
    anchors.Clear();
    const std::int32_t weaponId = enemy->GetWeaponId();
    anchors.Add(enemy->serialId, enemy->x, enemy->y, weaponId);
    holder.Select(weaponId);
    rope.SetLine(enemy->x, enemy->y, x, y);
    PlaySE(SoundEffectId::AnchorHit);
}

bool PlayerBase::AttachToList(EnemyBase* enemy) {
    // An enemy already in the list changes nothing, so touching it again neither switches the
    // weapon, resets the rope nor repeats the sound.
    if (anchors.IndexOf(enemy->serialId) >= 0) {
        return false;
    }
    const std::int32_t weaponId = enemy->GetWeaponId();
    // A negative result means the list did not take the enemy; weapon and rope stay as they were.
    if (anchors.Add(enemy->serialId, enemy->x, enemy->y, weaponId) < 0) {
        return false;
    }
    holder.Select(weaponId);
    rope.SetLine(enemy->x, enemy->y, x, y);
    PlaySE(SoundEffectId::AnchorHit);
    return true;
}

void PlayerBase::RotateAnchors() {
    if (anchors.Empty()) {
        return;
    }
    // The weapon is taken from the first entry before the turn, because turning the list changes
    // what stands there.
    holder.Select(anchors.entries[0].weapon);
    anchors.Rotate();
}

void PlayerBase::ApplyPlayerData(const PlayerDataRecord& record) {
    weapon = record.weapon;
    invincible = record.invincible;
    assist = record.assist;
    // The stored byte is read as signed: 255 becomes -1, which is also the index that selects the
    // default. The default is set before the selection so that this finds the new one.
    const auto w = static_cast<std::int8_t>(weapon);
    holder.SetDefault(w);
    holder.Select(w);
}

// ---- end of frame -----------------------------------------------------------

void PlayerBase::UpdateState() {
    GameState& gs = GameState::Instance();
    PlayState& play = gs.play;
    // The multiplier lasts only while something is anchored; the first frame without an anchor
    // ends it.
    if (anchors.Empty()) {
        play.multiplier = 0;
    } else if (frame % 8 == 0 && owner != nullptr) {
        const std::int32_t last = anchors.LastIndex();
        for (std::int32_t i = 0; i <= last; ++i) {
            const AnchorEntry& e = anchors.entries[i];
            // Markers come every 8 frames and rings at every second of those: frame 8 gives
            // markers alone, frame 16 both. The marker's flag tells the last entry from the
            // others.
            if (frame % 16 == 0) {
                owner->CreateBack<RingEffect>(TaskLayer::Effect, e.x, e.y, 16.0f, 8, std::uint8_t{0});
            }
            owner->CreateBack<AnchorMarker>(AnchorMarker::kLayer, e.x, e.y, static_cast<std::uint8_t>(i == last));
        }
    }
    if (play.rankGauge > kRankGaugeFull) {
        RankUp();
    }
    PopExtend();
    // During the fly-in, bullets are erased every frame and the ship covers a sixteenth of the
    // remaining way to (64, 80). From (32, 140) the first step leads to (34, 136.25).
    if (stateTimer != 0 && state == PlayerState::Respawn) {
        EraseAllEnemyBullets(owner);
        x += (kFlyInX - x) * kFlyInRate;
        y += (kFlyInY - y) * kFlyInRate;
    }
    // The end is handled before the countdown. A timer of 1 drops to 0 in this frame and the state
    // ends in the next; a timer newly set by EndOfStateTime loses its first count at once. Normal
    // stays at 0 and passes through here every frame without effect.
    if (stateTimer == 0) {
        EndOfStateTime();
    }
    if (stateTimer != 0) {
        --stateTimer;
    }
}

void PlayerBase::RankUp() {
    PlayState& play = GameState::Instance().play;
    // At rank 128 the rank stays put, but the gauge is still emptied and the effects still appear.
    if (static_cast<std::int16_t>(play.current.rank) < kTopRank) {
        play.current.rank = static_cast<std::uint16_t>(play.current.rank + 1);
    }
    play.rankGauge = 0;
    if (owner == nullptr) {
        return;
    }
    owner->CreateBack<RankUpEffect>(TaskLayer::Effect, x, y, static_cast<std::int16_t>(play.current.rank));
    owner->CreateFront<RankUpParticle>(TaskLayer::Effect, x, y);
    for (int i = 0; i < kRankUpLines; ++i) {
        owner->CreateFront<LineEffect>(TaskLayer::Effect, x, y, kRankUpLineColour);
    }
}

void PlayerBase::PopExtend() {
    // At most one life is given a frame. A score that passes two thresholds at once gives the
    // second life in the next frame.
    if (!CheckExtend(GameState::Instance().play.current)) {
        return;
    }
    if (owner != nullptr) {
        owner->CreateFront<ExtendEffect>(ExtendEffect::kLayer, x, y);
    }
    PlaySE(SoundEffectId::Extend);
}

// The number of lives already given is the index of the next threshold: with one given, 20000000
// points are needed. After six the table is used up and the answer stays false.
bool CheckExtend(StageStartRecord& record) {
    const std::size_t given = record.extendsGiven;
    if (given >= std::size(kExtendScores) || record.score < kExtendScores[given]) {
        return false;
    }
    record.rest = static_cast<std::uint8_t>(record.rest + 1);
    record.extendsGiven = static_cast<std::uint8_t>(record.extendsGiven + 1);
    return true;
}

void PlayerBase::EndOfStateTime() {
    switch (state) {
        case PlayerState::Shielded:
            state = PlayerState::Normal;
            break;
        case PlayerState::Respawn:
            state = PlayerState::Shielded;
            // Setting the timer along with the state is required: left at 0, the shield would end
            // in the next frame.
            stateTimer = kShieldedFrames;
            break;
        case PlayerState::Dead:
            LoseLife();
            break;
        case PlayerState::Normal:
        case PlayerState::StageOver:
            break;
    }
}

void PlayerBase::LoseLife() {
    StageStartRecord& record = GameState::Instance().play.current;
    // The result is read as signed to detect the end: a rest of 1 gives 0 and play goes on, while
    // 0 gives 255, read as -1.
    const auto restAfter = static_cast<std::int8_t>(static_cast<std::uint8_t>(record.rest - 1));
    if (restAfter < 0) {
        // The hand-off comes first: without it the game would go on with no
        // ship and no end. When the pool has no room, nothing of the loss
        // happens yet and the next frame tries again.
        Task* handOff = nullptr;
        if (owner != nullptr) {
            handOff = record.practice != 0 ? static_cast<Task*>(owner->CreateFront<GameOver>(GameOver::kLayer))
                                           : static_cast<Task*>(owner->CreateFront<Continue>(Continue::kLayer));
        }
        if (handOff == nullptr) {
            // UpdateState lowers this to 0 right after the return, so the next frame calls
            // LoseLife again with the record untouched.
            stateTimer = 1;
            return;
        }
        // The qualifier is needed because the ship has a state of its own that hides the task's.
        // The reset below still runs on the last life, so the record is left with energy 256,
        // reduced rank and a rest of 255.
        Task::state = TaskState::Dead;
    }
    ReturnToDefaultWeapon();
    anchors.Clear();
    record.rest = static_cast<std::uint8_t>(restAfter);
    record.energy = kEnergyAfterLife;
    state = PlayerState::Respawn;
    x = kStartX;
    y = kStartY;
    stateTimer = kRespawnFrames;
    // Whole-number division rounds down: rank 100 becomes 87.
    record.rank = static_cast<std::uint16_t>(record.rank * 7 / 8);
    // Widened to 64 bits because doubling a large 32-bit count could overflow before the division.
    // 100 becomes 66.
    record.medal = static_cast<std::uint32_t>(std::uint64_t{record.medal} * 2 / 3);
    record.crystal = static_cast<std::uint32_t>(std::uint64_t{record.crystal} * 2 / 3);
    GameState::Instance().play.rankGauge = 0;
}

// ---- drawing ----------------------------------------------------------------

void PlayerBase::DrawRope() const {
    // Shown on odd frames only, which makes the rope flicker.
    if (!anchors.Empty() && (frame & 1) != 0) {
        rope.Draw(CurrentEnergy() > 0);
    }
}

void PlayerBase::DrawShip(std::int8_t tilt) const {
    GameState& gs = GameState::Instance();
    // A tilt of -9..9 selects cells 0 to 6. Division drops the fraction toward zero, so -2 to 2
    // all give the level cell 3.
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kShipCell / 2, ScreenY(y) - kShipCell / 2, kShipCell,
               kShipCell, kShipCell * (tilt / 3 + 3), kShipRowY);
}

void PlayerBase::DrawShieldedFlash(std::int8_t tilt) const {
    if (state != PlayerState::Shielded || frame % 4 != 0) {
        return;
    }
    GameState& gs = GameState::Instance();
    BlitFillColour = kFlashColour;
    // The cell must be computed as in DrawShip, or the flash would not cover the ship's outline.
    BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x) - kShipCell / 2, ScreenY(y) - kShipCell / 2, kShipCell,
                   kShipCell, kShipCell * (tilt / 3 + 3), kShipRowY);
}

void PlayerBase::DrawShield(std::int8_t& shieldAnim) const {
    if (state != PlayerState::Shielded || (PlayTime() & 1) == 0) {
        return;
    }
    GameState& gs = GameState::Instance();
    // Two steps of the counter share a cell, so 0..31 runs through sixteen cells. It advances only
    // when the shield is really drawn, at odd play time.
    const int cell = shieldAnim / 2;
    DIB4::StretchBlit(&gs.commonSheet, &gs.screen, ScreenX(x) - kShieldShown / 2, ScreenY(y) - kShieldShown / 2,
                      kShieldShown, kShieldShown, kShieldX + kShieldCell * cell, kShieldY, kShieldCell, kShieldCell);
    shieldAnim = static_cast<std::int8_t>((shieldAnim + 1) % 32);
}

void PlayerBase::DrawPlainShip(std::int8_t tilt, std::int8_t& shieldAnim) const {
    // Drawn from back to front: the ship covers the rope, and the flash and shield lie over the
    // ship.
    DrawRope();
    DrawShip(tilt);
    DrawShieldedFlash(tilt);
    DrawShield(shieldAnim);
}

void PlayerBase::DrawGaugeArc(float radius, float startAngle, std::int32_t arc, std::uint8_t colour) const {
    if ((PlayTime() & 1) == 0) {
        return;
    }
    DIB4* screen = &GameState::Instance().screen;
    // One dot every 4 degrees, the end not included: an arc of 180 gives 45 dots, an arc of 0
    // none.
    for (std::int32_t a = 0; a < arc; a += 4) {
        const float angle = startAngle + static_cast<float>(a);
        DIB4::FillRect(screen, ScreenX(x + CosDeg(angle) * radius) - 1, ScreenY(y + SinDeg(angle) * radius) - 1,
                       kGaugeDot, kGaugeDot, colour);
    }
}

void PlayerBase::DrawHitMarker() {
    if (!Controllable()) {
        return;
    }
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kHitMarkerCell / 2, ScreenY(y) - kHitMarkerCell / 2,
               kHitMarkerCell, kHitMarkerCell, kHitMarkerX, kHitMarkerY);
}

// The rope only shows the anchor; it is left out.
void PlayerBase::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.U8(weapon);
    hash.U8(invincible);
    hash.U8(assist);
    hash.U8(decoy);
    hash.U8(static_cast<std::uint8_t>(state));
    hash.U16(stateTimer);
    hash.I32(holder.weaponIndex);
    // Only whether the two agree is hashed; the weapon in use is covered by its index.
    hash.U8(holder.current == holder.defaultWeapon ? 1 : 0);
    hash.I32(holder.cooldown);
    hash.I8(holder.managerIndex);
    // The whole array goes in, used entries or not, so leftovers in unused entries also affect the
    // hash.
    for (const AnchorEntry& e : anchors.entries) {
        hash.I32(e.serialId);
        hash.F32(e.x);
        hash.F32(e.y);
        hash.I32(e.weapon);
    }
}

// ---- services ---------------------------------------------------------------

void EraseAllEnemyBullets(TaskManager* tasks) {
    // Allows a ship without an owner to call this without testing first.
    if (tasks == nullptr) {
        return;
    }
    // Starts at the bullet layer and stops at the first task above it, which relies on the chain
    // being sorted by layer.
    for (Task* t = tasks->FirstTaskFrom(TaskLayer::EnemyBullet); t != nullptr && t->layer <= TaskLayer::EnemyBullet;) {
        // Erase may add effects, never bullets; the next link is read first
        // all the same.
        Task* next = t->next;
        if (auto* bullet = dynamic_cast<BulletBase*>(t)) {
            bullet->Erase();
        }
        t = next;
    }
}

bool MarkBulletAimedAtPlayer(BulletBase& bullet, float px, float py) {
    const float toPlayer = Atan2Deg(py - bullet.y, px - bullet.x);
    const float heading = Atan2Deg(bullet.vy, bullet.vx);
    // The bullet counts as aimed when its direction of flight is less than 6 degrees from the line
    // to the given point: 94 against 90 counts, 96 does not.
    const bool aimed = std::fabs(toPlayer - heading) < 6.0f;
    bullet.aimed = aimed ? 1 : 0;
    return aimed;
}

std::int32_t CurrentEnergy() { return static_cast<std::int16_t>(GameState::Instance().play.current.energy); }

// The result is held within 0..512: 500 plus 20 gives 512, and 10 minus 32 gives 0. A cost is
// therefore never refused, and callers that care about empty energy test it themselves.
void AddEnergy(std::int32_t delta) {
    GameState::Instance().play.current.energy =
        static_cast<std::uint16_t>(std::clamp(CurrentEnergy() + delta, 0, kMaxEnergy));
}
