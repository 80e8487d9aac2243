/*
 * Turns popups into score and shows them, driven by one frame counter per popup. The score text
 * pays, drops its item, drifts and ends at set frame values in Update, and Draw reads the same
 * counter without changing it. Payment goes straight into the current record and the stage score,
 * so a text removed before frame 0 pays nothing. The multiplier text and the shrinking disc only
 * count frames and draw.
 */
#include "play/ScoreEffects.h"

#include "engine/core/GameState.h"
#include "engine/image/DIB4Draw.h"
#include "play/PlayHash.h"
#include "play/PopupText.h"
#include "play/ScoreItem.h"
#include "play/ScreenPosition.h"
#include "play/SpriteDraws.h"

namespace {

constexpr float kDamping = 0.95f;
constexpr int kScoreFont = 2;
constexpr float kScoreAdvance = 0.5f;
constexpr std::int32_t kCloseUpFrom = 48;
constexpr int kSmallNumberFont = 1;
constexpr int kLargeNumberFont = 3;
constexpr std::int8_t kLargeFrom = 100;
constexpr int kFlashHalf = 32;
constexpr std::uint8_t kFlashColour = 7;
constexpr int kCreateCell = 32;

// The score-effect option.
namespace ScoreEffectOption {
enum : std::uint8_t { Blink = 0, Grid = 1, None = 2 };
}

bool OddPlayTime() {
    return (GameState::Instance().config.battleReport[BattleReportCounters::PlayTime] & 1) != 0;
}

}  // namespace

// ---- ScoreEffect ------------------------------------------------------------

ScoreEffect::ScoreEffect(float x, float y, float vx, float vy, std::int32_t startFrame, std::int32_t value,
                         std::uint8_t dropsScoreItem)
    : GameObject(x, y, vx, vy), value(value), dropsScoreItem(dropsScoreItem) {
    frame = startFrame;
}

ScoreEffect* ScoreEffect::Create(TaskManager* tasks, float x, float y, float vx, float vy, std::int32_t startFrame,
                                 std::int32_t value, std::uint8_t dropsScoreItem) {
    if (tasks == nullptr) {
        return nullptr;
    }
    return tasks->CreateBack<ScoreEffect>(kLayer, x, y, vx, vy, startFrame, value, dropsScoreItem);
}

void ScoreEffect::Update() {
    // Testing for exactly 0 makes the payment happen once. A popup started at -10 only counts
    // through ten updates and pays in the eleventh; one started above 0 would not pay at all.
    if (frame == 0) {
        PlayState& play = GameState::Instance().play;
        // The cast makes the sum wrap as unsigned, so a negative value would lower both totals.
        play.current.score += static_cast<std::uint32_t>(value);
        play.stageScore += static_cast<std::uint32_t>(value);
    } else if (frame == kItemFrame && dropsScoreItem != 0 && owner != nullptr) {
        owner->CreateFront<ScoreItem>(ScoreItem::kLayer, x, y);
    }
    // Movement comes after the item drop, so the item appears where the text stood before this
    // step. With damping of 0.95 the whole drift stays below 1 / 0.05 = 20 times the starting
    // velocity.
    if (frame >= 0) {
        x += vx;
        y += vy;
        vx *= kDamping;
        vy *= kDamping;
    }
    ++frame;
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

void ScoreEffect::Draw() {
    const std::uint8_t option = GameState::Instance().config.scoreEffect;
    // Blink hides the text on odd play-time frames. The option is read only here, so Update pays
    // the same under each setting.
    if (option == ScoreEffectOption::None || frame < 0 || (option == ScoreEffectOption::Blink && OddPlayTime())) {
        return;
    }
    // Over the last 16 frames the characters close up onto one place.
    const float advance =
        frame <= kCloseUpFrom ? kScoreAdvance : static_cast<float>(kLastFrame - frame) * 0.0625f * kScoreAdvance;
    // At frame 56 the advance is 8 * 0.0625 * 0.5 = 0.25 of a cell, and at frame 64 it is 0. It
    // must not go below 0 while the text shows, as that would select the font's own step.
    DrawPopupText(x, y, kScoreFont, "+", value, PopupLook{advance, true});
}

void ScoreEffect::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.I32(value);
    hash.U8(dropsScoreItem);
}

// ---- MagniFontEffect --------------------------------------------------------

MagniFontEffect::MagniFontEffect(float x, float y, std::int8_t number) : GameObject(x, y, 0.0f, 0.0f), number(number) {}

void MagniFontEffect::Update() {
    ++frame;
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

int MagniFontEffect::Font() const { return number < kLargeFrom ? kSmallNumberFont : kLargeNumberFont; }

void MagniFontEffect::Draw() {
    // The flash line is 64 pixels wide and one high, centred on x, and shows on this single frame.
    if (frame == 1) {
        DIB4::FillRect(&GameState::Instance().screen, ScreenX(x) - kFlashHalf, ScreenY(y), 2 * kFlashHalf, 1,
                       kFlashColour);
    }
    if (frame >= 0) {
        // The advance of -1 keeps the font's own spacing, and the shadow is allowed only on odd
        // play-time frames, so it flickers.
        DrawPopupText(x, y, Font(), "x", number, PopupLook{-1.0f, OddPlayTime()});
    }
}

// ---- ScoreItemCreateEffect --------------------------------------------------

void ScoreItemCreateEffect::Update() {
    ++frame;
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

// The product is divided last, in integers: frame 1 gives 32 - 32 / 3 = 22, and frame 2 gives 32 -
// 64 / 3 = 11.
std::int32_t ScoreItemCreateEffect::Size() const { return kCreateCell - frame * kCreateCell / 3; }

void ScoreItemCreateEffect::Draw() { DrawFlashDisc(x, y, Size()); }
