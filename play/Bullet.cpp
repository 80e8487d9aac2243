/*
 * Flies enemy bullets as single points, tests them against the player's shape and draws them from
 * the common sheet. The plain update is a move followed by an edge check and frame count; the
 * delayed bullet changes its velocity and then runs that same update, while the reflecting one has
 * its own, since it must look ahead before it moves. Drawing goes from the shown type to a table
 * row, to a cell, to the blit. Bullets are only marked dead here, never unlinked.
 */
#include "play/Bullet.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "play/BulletEraseEffect.h"
#include "play/PlayHash.h"
#include "play/SpriteCells.h"
#include "play/SpriteDraws.h"
#include "play/WrappingInt.h"

namespace {

constexpr float kFieldWidth = 192.0f;
constexpr float kFieldHeight = 144.0f;
constexpr std::int32_t kBirthFlashFrames = 2;
constexpr std::uint8_t kAimedOffset = 10;

// How the cell moves from the type's first cell.
enum class Step : std::uint8_t {
    Anim,      // one cell along per animation step
    HalfAnim,  // one cell along per two steps
    HalfTurn,  // one of 16 cells by the heading, the same after a half turn
    FullTurn,  // one of 32 columns by the heading, a row per two steps
};

struct BulletSprite {
    std::int32_t size;
    std::int32_t x, y;
    Step step;
    std::int8_t animModulo;  // 0: no animation
};

// Indexed by the shown type. Rows t and t + 10 agree in size, step and modulo and differ only in
// sheet position, so a bullet whose aimed mark changes between draws keeps an animation step valid
// for both rows. Keep the pairs alike when editing.
constexpr BulletSprite kSprites[Bullet::kTypes] = {
    {16, 256, 16, Step::Anim, 16},     // 0
    {16, 0, 16, Step::Anim, 16},       // 1
    {8, 384, 0, Step::HalfAnim, 8},    // 2
    {16, 64, 0, Step::HalfAnim, 8},    // 3
    {16, 0, 0, Step::HalfAnim, 8},     // 4
    {16, 128, 0, Step::HalfAnim, 8},   // 5
    {16, 192, 0, Step::HalfAnim, 8},   // 6
    {8, 384, 8, Step::HalfTurn, 0},    // 7
    {8, 416, 0, Step::HalfAnim, 8},    // 8
    {16, 512, 256, Step::FullTurn, 6}, // 9
    {16, 768, 80, Step::Anim, 16},     // 10: the assist colours of 0 to 9
    {16, 512, 80, Step::Anim, 16},     // 11
    {8, 896, 64, Step::HalfAnim, 8},   // 12
    {16, 576, 64, Step::HalfAnim, 8},  // 13
    {16, 512, 64, Step::HalfAnim, 8},  // 14
    {16, 640, 64, Step::HalfAnim, 8},  // 15
    {16, 704, 64, Step::HalfAnim, 8},  // 16
    {8, 896, 72, Step::HalfTurn, 0},   // 17
    {8, 928, 64, Step::HalfAnim, 8},   // 18
    {16, 512, 304, Step::FullTurn, 6}, // 19
};

constexpr float kHalfCell = 5.625f;  // half of a 32nd of a turn
constexpr std::int32_t kHeadings = 32;

}  // namespace

Bullet::Bullet(float x, float y, float angle, float speed, std::int32_t ownerSerialId, std::uint8_t type)
    : BulletBase(x, y, angle, speed, ownerSerialId), anim(0), type(type) {}

void Bullet::Update() {
    MoveBullet(*this);
    EndBulletFrame(*this);
}

// The scale lasts for one move, so code that slows a bullet has to set it again before each
// update.
void MoveBullet(BulletBase& b) {
    b.x += b.vx * b.timeScale;
    b.y += b.vy * b.timeScale;
    b.timeScale = 1.0f;
}

void EndBulletFrame(BulletBase& b) {
    if (b.x > kFieldWidth || b.x < 0.0f || b.y > kFieldHeight || b.y < 0.0f) {
        b.state = TaskState::Dead;
    }
    // Counted even for a bullet that has just died.
    b.frame = WrapAdd(b.frame, 1);
}

// An aimed bullet of type 3 shows as 13; one whose type is already 12 stays 12, so the offset is
// not added twice.
std::uint8_t Bullet::ShownType() const {
    return type < kAimedOffset && aimed != 0 ? static_cast<std::uint8_t>(type + kAimedOffset) : type;
}

std::optional<SheetCell> Bullet::Cell() const {
    const std::uint8_t t = ShownType();
    // Guards the table lookup below; Draw then shows nothing and skips its own lookup.
    if (t >= kTypes) {
        return std::nullopt;
    }
    const BulletSprite& s = kSprites[t];
    SheetCell cell{s.x, s.y, s.size, s.size};
    switch (s.step) {
        case Step::Anim:
            cell.x += s.size * anim;
            break;
        case Step::HalfAnim:
            // With modulo 8 the step runs 0 to 7, giving cells 0, 0, 1, 1, 2, 2, 3, 3.
            cell.x += s.size * (anim / 2);
            break;
        case Step::HalfTurn:
            cell.x += s.size * HalfTurnCell(Atan2Deg(vy, vx), kHalfCell);
            break;
        case Step::FullTurn:
            SpriteCellFromAngle(cell.x, cell.y, Atan2Deg(vy, vx), kHeadings, 1, s.x, s.y, s.size, s.size);
            // Added after the heading has placed the cell. Modulo 6 gives rows 0, 0, 1, 1, 2, 2.
            cell.y += s.size * (anim / 2);
            break;
    }
    return cell;
}

void Bullet::Draw() {
    // Returns before the animation advances, so the first real cell is that of step 0.
    if (frame < kBirthFlashFrames) {
        DrawDirectionSprite(x, y, Atan2Deg(vy, vx));
        return;
    }
    const std::optional<SheetCell> cell = Cell();
    if (!cell) {
        return;
    }
    BlitBulletCell(x, y, *cell);
    const std::int8_t modulo = kSprites[ShownType()].animModulo;
    // Types 7 and 17 have modulo 0, which must not reach the remainder.
    if (modulo != 0) {
        anim = static_cast<std::int8_t>((anim + 1) % modulo);
    }
}

bool Bullet::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return playerShape->ContainsPoint(&playerX, &playerY, &x, &y);
}

// Marking the bullet dead leaves it linked and its position readable, which code walking the layer
// relies on when it erases bullets on the way.
void Bullet::Erase() {
    MakeBulletErase(owner, x, y, vx, vy, Atan2Deg(vy, vx), EraseSparks::BelowTaskLimit);
    state = TaskState::Dead;
}

// The animation only shows.
void Bullet::HashPlay(PlayHash& hash) const {
    BulletBase::HashPlay(hash);
    hash.U8(type);
}

// Both axes draw on the same bounces: in a corner with one left, x spends it and y then kills the
// bullet.
void ReverseBullet::Update() {
    // Each axis looks one unscaled step ahead.
    const auto bounce = [this](float next, float limit, float& v) {
        if (next < 0.0f || next > limit) {
            if (bounces > 0) {
                v = -v;
                --bounces;
            } else {
                state = TaskState::Dead;
            }
        }
    };
    // The sign flips before the move, so at full scale a bullet at x 191 with vx 3 sees 194, turns
    // and lands on 188. A slowed bullet still looks a full step ahead and so turns before it
    // reaches the edge.
    bounce(x + vx, kFieldWidth, vx);
    bounce(y + vy, kFieldHeight, vy);
    frame = WrapAdd(frame, 1);
    x += timeScale * vx;
    y += timeScale * vy;
    timeScale = 1.0f;
}

void ReverseBullet::HashPlay(PlayHash& hash) const {
    Bullet::HashPlay(hash);
    hash.U8(bounces);
}

void DelayBullet::Update() {
    // Tested before the move, so that frame already flies at the second speed. The heading comes
    // from the present velocity, so a turn made since firing is kept.
    if (frame == delayFrame) {
        const Velocity v = VelocityFromAngle(Atan2Deg(vy, vx), secondSpeed);
        vx = v.vx;
        vy = v.vy;
    }
    Bullet::Update();
}

void DelayBullet::HashPlay(PlayHash& hash) const {
    Bullet::HashPlay(hash);
    hash.I32(delayFrame);
    hash.F32(secondSpeed);
}

void BlitBulletCell(float x, float y, const SheetCell& cell) {
    GameState& gs = GameState::Instance();
    const PlayState& play = gs.play;
    // The scroll applies to x only. For a 16 pixel cell at x 100.7 with scroll 10 and no shake,
    // 100.7 - 10 - 8 = 82.7 gives column 82.
    const int left = static_cast<int>(x - (play.scroll + play.shakeX) - static_cast<float>(cell.w / 2));
    const int top = static_cast<int>(y - play.shakeY - static_cast<float>(cell.h / 2));
    DIB4::Blit(&gs.commonSheet, &gs.screen, left, top, cell.w, cell.h, cell.x, cell.y);
}
