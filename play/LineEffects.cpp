/*
 * Draws streaks and rings as separate 8 x 8 cells of the common sheet. The objects stay where they
 * were created: their updates count frames, and halve the dotted streak's length, until they mark
 * themselves dead. Draw works out the cell positions anew from the current length or radius, with
 * vx and vy serving the streaks as a direction and not as motion.
 */
#include "play/LineEffects.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"

namespace {

constexpr int kDot = 8;
constexpr float kHalfCell = 5.625f;

constexpr std::int32_t kLineFrames = 6;
constexpr int kLineSpacing = 6;
constexpr int kLineCellY = 8;
constexpr std::int32_t kLineFirstColumn = 48;  // in 8-pixel columns: x 384

constexpr int kRingX = 240;
constexpr int kRingY = 184;
constexpr float kPiF = 3.1415927f;

constexpr std::int32_t kLightningFrames = 2;
constexpr int kLightningSpacing = 8;
constexpr float kLightningTilt = -5.0f;
struct CellAt {
    int x, y;
};
// The three flickering looks of a lightning cell, before the heading's
// column is added.
constexpr CellAt kLightningCells[] = {{0, 32}, {0, 40}, {128, 32}};

DIB4* Sheet() { return &GameState::Instance().commonSheet; }
DIB4* Screen() { return &GameState::Instance().screen; }

}  // namespace

LineEffect::LineEffect(float x, float y, std::uint32_t colour) : GameObject(x, y, 0.0f, 0.0f), colour(colour) {
    length = RandomFloat() * 128.0f + 32.0f;
    const float a = RandomFloat() * 360.0f;
    // A unit vector: the length says how far the dots run.
    vx = CosDeg(a);
    vy = SinDeg(a);
    // Stored as a pixel x on the sheet, not a column number: a HalfTurnCell result of 2 gives 8 *
    // (48 + 2) = 400.
    cellColumn = kDot * (kLineFirstColumn + HalfTurnCell(a, kHalfCell));
}

void LineEffect::Update() {
    ++frame;
    // A length of 96 is 48 after the first update, which draws 8 dots at distances 0 to 42; after
    // the fifth it is 3 and one dot is left.
    length *= 0.5f;
    if (frame >= kLineFrames) {
        state = TaskState::Dead;
    }
}

void LineEffect::Draw() {
    if (!(length > 0.0f)) {
        return;
    }
    for (int d = 0; static_cast<float>(d) < length; d += kLineSpacing) {
        const float dist = static_cast<float>(d);
        // BlitSilhouette has no colour argument and takes it from this global, so it must be set
        // before the call.
        BlitFillColour = colour;
        BlitSilhouette(Sheet(), Screen(), ScreenX(x + vx * dist) - kDot / 2, ScreenY(y + vy * dist) - kDot / 2, kDot,
                       kDot, cellColumn, kLineCellY);
    }
}

// The lower bound on the duration keeps CurrentRadius from dividing by zero.
RingEffect::RingEffect(float x, float y, float radius, std::int32_t duration, std::uint8_t shrink)
    : GameObject(x, y, 0.0f, 0.0f), radius(radius), duration(std::max(duration, 1)), shrink(shrink) {}

void RingEffect::Update() {
    ++frame;
    if (frame >= duration) {
        state = TaskState::Dead;
    }
}

float RingEffect::CurrentRadius() const {
    // With radius 40 and duration 10, frame 3 gives 12 for a growing ring and 28 for a shrinking
    // one.
    const float grown = static_cast<float>(frame) * radius / static_cast<float>(duration);
    return shrink != 0 ? radius - grown : grown;
}

// Pi times the radius spaces the dots about 2 pixels apart: radius 12 gives 37. A radius under
// about 0.32 gives none, as for a growing ring at frame 0; Draw's loop then never runs, so its
// division by n is never reached.
std::int32_t RingEffect::DotCount() const { return static_cast<std::int32_t>(kPiF * CurrentRadius()); }

void RingEffect::Draw() {
    const float r = CurrentRadius();
    const std::int32_t n = DotCount();
    for (std::int32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * 360.0f / static_cast<float>(n);
        const float px = x + CosDeg(t) * r;
        const float py = y + SinDeg(t) * r;
        DIB4::Blit(Sheet(), Screen(), ScreenX(px) - kDot / 2, ScreenY(py) - kDot / 2, kDot, kDot, kRingX, kRingY);
    }
}

LightningLineEffect::LightningLineEffect(float x, float y, float angle, float length)
    : GameObject(x, y, VelocityFromAngle(angle, 1.0f)), length(length) {}

void LightningLineEffect::Update() {
    ++frame;
    if (frame >= kLightningFrames) {
        state = TaskState::Dead;
    }
}

void LightningLineEffect::Draw() { DrawLightningLine(x, y, vx, vy, length, 0); }

void DrawLightningLine(float x, float y, float dx, float dy, float length, std::uint32_t silhouette) {
    if (!(length > 0.0f)) {
        return;
    }
    // The direction is the same along the whole line, so the sheet offset is worked out once and
    // added to whichever look each cell draws.
    const int column = kDot * HalfTurnCell(Atan2Deg(dy, dx), kLightningTilt);
    // The end is exclusive: length 20 places cells at 0, 8 and 16, and length 16 only at 0 and 8.
    for (int d = 0; static_cast<float>(d) < length; d += kLightningSpacing) {
        const float dist = static_cast<float>(d);
        // The look is drawn anew for each cell on each call, which makes a streak flicker even
        // while it stands still.
        const CellAt& cell = kLightningCells[RandomU32() % 3];
        const int left = ScreenX(x + dx * dist) - kDot / 2;
        const int top = ScreenY(y + dy * dist) - kDot / 2;
        // Because 0 selects the normal cells, a silhouette in colour index 0, whose word is also
        // 0, cannot be requested.
        if (silhouette != 0) {
            BlitFillColour = silhouette;
            BlitSilhouette(Sheet(), Screen(), left, top, kDot, kDot, cell.x + column, cell.y);
        } else {
            DIB4::Blit(Sheet(), Screen(), left, top, kDot, kDot, cell.x + column, cell.y);
        }
    }
}
