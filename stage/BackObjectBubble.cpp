#include "stage/BackObjectBubble.h"

#include <cmath>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "frontend/BackWhiteFade.h"  // up: the burst flashes the background with the menus' fade
#include "play/LineEffects.h"
#include "play/PaletteFade.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/TaskCast.h"
#include "play/WrappingInt.h"

namespace {

constexpr float kReach = 32.0f;
// Untouched, it lives while inside these bounds (the bounds included).
constexpr float kLeft = -64.0f, kRight = 256.0f, kTop = -64.0f, kBottom = 208.0f;
constexpr float kDrag = 0.95f;
constexpr int kRingPeriod = 8;
constexpr float kRingRadius = 512.0f;

constexpr int kLensRows = 64;
constexpr int kLensWidth = 64;
constexpr float kWobble = -4.0f;
constexpr std::int32_t kSpriteX = 192, kSpriteY = 160, kSpriteSize = 64;
constexpr float kBreathe = -6.0f;

// Whole degrees as 32-bit integers compute them, wrapping.
float Degrees(std::uint32_t wholeDegrees) { return static_cast<float>(static_cast<std::int32_t>(wholeDegrees)); }

}  // namespace

BackObjectBubble::BackObjectBubble(float x, float y, float angle, float speed)
    : GameObject(x, y, VelocityFromAngle(angle, speed)) {}

void BackObjectBubble::Update() {
    if (touched != 0) {
        TouchedStep();
        vx *= kDrag;
        vy *= kDrag;
    } else if (!(x >= kLeft && x <= kRight && y >= kTop && y <= kBottom)) {
        // Written as "not inside", so a bubble at no number (NaN) goes too.
        state = TaskState::Dead;
    } else if (PlayerTouches()) {
        touched = 1;
    }
    frame = WrapAdd(frame, 1);
    x += vx;
    y += vy;
}

// Players and decoys alike: every PlayerBase of layer 12.
bool BackObjectBubble::PlayerTouches() const {
    if (owner == nullptr) {
        return false;
    }
    TaskCast<PlayerBase> asPlayer;
    for (Task* t = owner->FirstInLayer(TaskLayer::Player); t != nullptr && t->layer == TaskLayer::Player;
         t = t->next) {
        const PlayerBase* player = asPlayer(t);
        if (player != nullptr && x - kReach <= player->x && player->x < x + kReach && y - kReach <= player->y &&
            player->y < y + kReach) {
            return true;
        }
    }
    return false;
}

void BackObjectBubble::TouchedStep() {
    if (touchCount >= kBurstCount) {
        GameState::Instance().play.scriptFlags[0] = 1;
        // The flash goes through the takeover of the running fades, so that
        // a flash or fade running now does not leave the background
        // brightened when this one ends.
        if (owner != nullptr) {
            StartPaletteFade(*owner, new BackWhiteFade(0, 60, 0), false);
        }
        state = TaskState::Dead;
    } else if (touchCount % kRingPeriod == 0 && owner != nullptr) {
        owner->CreateFront<RingEffect>(TaskLayer::Effect, x, y, kRingRadius, RandomInt(32, 256), std::uint8_t{0});
    }
    touchCount += 1;
}

void BackObjectBubble::Draw() {
    GameState& gs = GameState::Instance();
    const PlayState& play = gs.play;
    const float sx = play.scroll + play.shakeX;
    const float sy = play.shakeY;
    const float cx = x - sx;
    const float cy = y - sy;
    if (!std::isfinite(cx) || !std::isfinite(cy)) {
        return;
    }
    // The lens: each row replaced by the row below it, moved sideways by a
    // wobble; from the top, so each source row is still unchanged.
    const std::uint32_t t = gs.config.battleReport[BattleReportCounters::PlayTime];
    DIB4* screen = &gs.screen;
    const std::int64_t top = std::int64_t{TruncToInt32(cy)} - kLensRows / 2;
    for (int i = 0; i < kLensRows; ++i) {
        const float wf = SinDeg(static_cast<float>(180 * i / kLensRows)) * kLensWidth;
        const std::int32_t x0 = TruncToInt32(cx - 0.5f * wf);
        const std::int32_t w = TruncToInt32(wf);
        const std::int32_t shift = TruncToInt32(CosDeg(Degrees(4u * t + 16u * i)) * kWobble);
        const std::int64_t row = top + i;
        DIB4::StretchBlitOpaque(screen, screen, x0, ClampToInt32(row), w, 1, ClampToInt32(std::int64_t{x0} - shift),
                                ClampToInt32(row + 1), w, 1);
    }
    // The bubble itself, breathing between 58 and 70 pixels.
    const auto counter = static_cast<std::uint32_t>(frame);
    const std::int32_t w = kSpriteSize - TruncToInt32(SinDeg(Degrees(4u * counter)) * kBreathe);
    const std::int32_t h = kSpriteSize - TruncToInt32(SinDeg(Degrees(3u * counter)) * kBreathe);
    DIB4::StretchBlitAdditive(&gs.backImage, screen, ClampToInt32(std::int64_t{TruncToInt32(cx)} - w / 2),
                              ClampToInt32(std::int64_t{TruncToInt32(cy)} - h / 2), w, h, kSpriteX, kSpriteY,
                              kSpriteSize, kSpriteSize);
}

void BackObjectBubble::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.U8(touched);
    hash.U8(touchCount);
}
