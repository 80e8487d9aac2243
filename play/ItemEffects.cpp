/*
 * Shows the passing effects of items: trail pixels, a burst of sparks and the numbers of a
 * collection. The constructors fix the start and direction, Update advances frame and motion, and
 * Draw places the result on the screen. The number texts share one lifetime, and their blinking
 * follows a global counter instead of their own frame.
 */
#include "play/ItemEffects.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/ParticleBurst.h"
#include "play/PopupText.h"
#include "play/ScreenPosition.h"

namespace {

constexpr float kTrailSpeed = 0.25f;
constexpr std::uint8_t kTrailEven = 11;
constexpr std::uint8_t kTrailOdd = 3;
constexpr float kCounterSpeed = 0.5f;
constexpr float kCounterSpeedUp = 1.025f;
constexpr float kCounterTargetX = 80.0f;
constexpr float kCounterTargetY = 140.0f;
constexpr std::int32_t kTextLastFrame = 80;
constexpr int kCounterFont = 2;
constexpr int kMedalFont = 3;
constexpr int kExMedalFont = 4;
constexpr float kMedalRise = -2.0f;
constexpr float kMedalDamping = 0.95f;
constexpr int kFlashHalf = 32;
constexpr std::uint8_t kFlashColour = 3;

// The score-effect option.
namespace ScoreEffect {
enum : std::uint8_t { Blink = 0, Grid = 1, None = 2 };
}

// One counter serves all the texts, so those on screen together blink in step whatever their ages.
std::uint32_t PlayTime() { return GameState::Instance().config.battleReport[BattleReportCounters::PlayTime]; }

// The direction from the item's unrounded screen point to the counter's
// target on the screen.
Velocity TowardCounter(float x, float y) {
    const PlayState& play = GameState::Instance().play;
    const float sx = x - (play.scroll + play.shakeX);
    const float sy = y - play.shakeY;
    // The aim is taken once, at creation; later scrolling or shaking does not turn the text.
    return VelocityFromAngle(Atan2Deg(kCounterTargetY - sy, kCounterTargetX - sx), kCounterSpeed);
}

}  // namespace

// ---- ItemEffect ---------------------------------------------------------------

ItemEffect::ItemEffect(float x, float y) : GameObject(x, y, VelocityFromAngle(RandomFloat() * 360.0f, kTrailSpeed)) {
    // A random start from 0 to 16 puts neighbouring pixels out of step, since Draw picks the
    // colour by the frame's parity.
    frame = static_cast<std::int32_t>(RandomU32() % 17);
}

void ItemEffect::Update() { ItemEffectUpdate(*this); }

void ItemEffect::Draw() {
    DIB4::SetPixel(&GameState::Instance().screen, ScreenX(x), ScreenY(y), (frame & 1) == 0 ? kTrailEven : kTrailOdd);
}

// ---- ItemGetParticle ----------------------------------------------------------

ItemGetParticle::ItemGetParticle(float x, float y) {
    StartParticleBurst(BurstLooks::kItemGet, particles, kParticles, x, y);
}

void ItemGetParticle::Update() {
    if (StepParticleBurst(BurstLooks::kItemGet, particles, count, frame)) {
        state = TaskState::Dead;
    }
}

void ItemGetParticle::Draw() { DrawParticleBurst(BurstLooks::kItemGet, particles, count); }

// ---- ScoreItemGetEffect -------------------------------------------------------

ScoreItemGetEffect::ScoreItemGetEffect(float x, float y, std::int32_t value)
    : GameObject(x, y, TowardCounter(x, y)), value(value) {}

void ScoreItemGetEffect::Update() {
    ++frame;
    x += vx;
    y += vy;
    // The speed grows after the move, so the first step is 0.5 pixels. Counted from frame 0, the
    // 81 updates cover about 128 pixels, however far away the target is.
    vx *= kCounterSpeedUp;
    vy *= kCounterSpeedUp;
    if (frame > kTextLastFrame) {
        state = TaskState::Dead;
    }
}

void ScoreItemGetEffect::Draw() {
    const std::uint8_t option = GameState::Instance().config.scoreEffect;
    // Blink skips odd play-time frames and None skips all of them; another value, Grid included,
    // draws on every frame.
    if (option == ScoreEffect::None || (option == ScoreEffect::Blink && (PlayTime() & 1) != 0)) {
        return;
    }
    DrawPopupNumber(x, y, kCounterFont, value, false);
}

// ---- MedalGetFontEffect and ExMedalGetFontEffect ------------------------------

namespace {

// Rises from its first update on, slowing; gone after frame 80.
void UpdateMedalText(GameObject& text) {
    if (text.frame >= 0) {
        // Moving before damping makes the steps 2, 1.9, 1.805 and so on. Their sum approaches 40
        // pixels, which bounds the rise however long the text lives.
        text.y += text.vy;
        text.vy *= kMedalDamping;
    }
    ++text.frame;
    if (text.frame > kTextLastFrame) {
        text.state = TaskState::Dead;
    }
}

// The flash line on its first frame, then the text blinking in the font.
void DrawMedalText(const GameObject& text, std::int32_t value, int font) {
    // The line is 64 pixels wide, centred on the text, and is drawn whatever the blink's parity.
    // Since the frame is counted in Update, a text starting at frame 0 shows it after its first
    // update, already 2 pixels up.
    if (text.frame == 1) {
        DIB4::FillRect(&GameState::Instance().screen, ScreenX(text.x) - kFlashHalf, ScreenY(text.y), 2 * kFlashHalf,
                       1, kFlashColour);
    }
    // The number shows on odd play-time frames, and the score-effect option is not consulted here.
    if (text.frame >= 0 && (PlayTime() & 1) != 0) {
        DrawPopupNumber(text.x, text.y, font, value, true);
    }
}

}  // namespace

MedalGetFontEffect::MedalGetFontEffect(float x, float y, std::int32_t value)
    : GameObject(x, y, 0.0f, kMedalRise), value(value) {}

void MedalGetFontEffect::Update() { UpdateMedalText(*this); }

void MedalGetFontEffect::Draw() { DrawMedalText(*this, value, kMedalFont); }

ExMedalGetFontEffect::ExMedalGetFontEffect(float x, float y, std::int32_t value)
    : GameObject(x, y, 0.0f, kMedalRise), value(value) {}

void ExMedalGetFontEffect::Update() { UpdateMedalText(*this); }

void ExMedalGetFontEffect::Draw() { DrawMedalText(*this, value, kExMedalFont); }
