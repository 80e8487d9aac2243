#pragma once

#include <cstdint>
#include <optional>

#include "play/BulletBase.h"

// A cell of a sprite sheet: its top-left corner and size.
struct SheetCell {
    std::int32_t x, y;
    std::int32_t w, h;
};

// The plain enemy bullet (layer 14): a point flying straight that dies when
// it leaves the 192 x 144 field, drawn as one of 20 sprite types. Types 10
// to 19 are the shapes of 0 to 9 in the colours of the player's assist
// display: a bullet of type t below 10 that heads at the ship is drawn as t
// + 10. The reflecting and the two-speed bullets share its layout and draw.
class Bullet : public BulletBase {
public:
    static constexpr std::uint8_t kTypes = 20;

    Bullet(float x, float y, float angle, float speed, std::int32_t ownerSerialId, std::uint8_t type);

    void Update() override;
    // The birth flash for two frames, then the type's cell; the animation
    // advances here, so bullets keep animating while the game is paused.
    void Draw() override;
    // The bullet's point lies in the ship's shape.
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    // The erase flash, the sparks while fewer than 640 tasks are alive, the
    // dead state.
    void Erase() override;
    void HashPlay(PlayHash& hash) const override;

    // The type drawn: type, or type + 10 while aimed; above 19 nothing is.
    std::uint8_t ShownType() const;
    // The common-sheet cell that the next draw after the birth flash shows.
    std::optional<SheetCell> Cell() const;

    std::int8_t anim;   // draw-only animation step
    std::uint8_t type;  // sprite type 0-19
};

// A bullet that reflects off the field's edges while it has bounces left and
// dies on the frame it would cross an edge without one (after that frame's
// move). Its edge test looks one unscaled step ahead.
class ReverseBullet final : public Bullet {
public:
    ReverseBullet(float x, float y, float angle, float speed, std::int32_t ownerSerialId, std::uint8_t type,
                  std::uint8_t bounces)
        : Bullet(x, y, angle, speed, ownerSerialId, type), bounces(bounces) {}

    void Update() override;
    void HashPlay(PlayHash& hash) const override;

    std::uint8_t bounces;
};

// A bullet that takes a second speed along its heading at its own frame
// delayFrame.
class DelayBullet final : public Bullet {
public:
    DelayBullet(float x, float y, float angle, float speed, std::int32_t ownerSerialId, std::uint8_t type,
                std::int32_t delayFrame, float secondSpeed)
        : Bullet(x, y, angle, speed, ownerSerialId, type), delayFrame(delayFrame), secondSpeed(secondSpeed) {}

    void Update() override;
    void HashPlay(PlayHash& hash) const override;

    std::int32_t delayFrame;
    float secondSpeed;
};

// The two halves of every bullet's flight: the move by the velocity times
// the time scale, which then returns to 1; and the dead state outside the
// field (its edges still inside), then the frame counter.
void MoveBullet(BulletBase& bullet);
void EndBulletFrame(BulletBase& bullet);

// The bullets' placement of a cell centred on their point: the scroll and
// shake come off before the half size, then the sum is truncated.
void BlitBulletCell(float x, float y, const SheetCell& cell);
