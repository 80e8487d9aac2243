#include "stage/BackObjectBlackHole.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"

namespace {

constexpr std::int32_t kAdditiveScaled = 2;
constexpr std::int32_t kCell = 8;
constexpr std::int32_t kCellsX = 64;  // four 8 x 8 cells in a 2 x 2 block
constexpr float kSwallowed = 16.0f;

// The draws in the order angle, spin, radius, depth offset.
void Respawn(BlackHoleParticle& p) {
    p.angle = 360.0f * RandomFloat();
    p.spin = 1.0f + 2.0f * RandomFloat();
    p.radius = 80.0f * RandomFloat();
    p.zOffset = 4.0f * RandomFloat() - 2.0f;
}

}  // namespace

BackObjectBlackHole::BackObjectBlackHole(float x, float y, float z, std::int32_t life)
    : x(x), y(y), z(z), life(life) {
    for (BlackHoleParticle& p : particles) {
        Respawn(p);
    }
}

void BackObjectBlackHole::Update() {
    BackGroundView& view = GameState::Instance().backGround;
    for (BlackHoleParticle& p : particles) {
        p.angle += p.spin;
        p.radius -= 1.0f;
        // A respawned radius below 16 is respawned again next frame.
        if (p.radius <= kSwallowed) {
            Respawn(p);
        }
        const std::uint32_t r = RandomU32() & 3;
        view.AddObject({.kind = kAdditiveScaled,
                        .x = CosDeg(p.angle) * p.radius + x,
                        .y = SinDeg(p.angle) * p.radius + y,
                        .z = p.zOffset + z,
                        .srcX = kCellsX + kCell * static_cast<std::int32_t>(r % 2),
                        .srcY = kCell * static_cast<std::int32_t>((r / 2) % 2),
                        .width = kCell,
                        .height = kCell});
    }
    // After the frame's particles: a life of 0 or less still shows once.
    life = SaturatingAdd(life, -1);
    if (life <= 0) {
        state = TaskState::Dead;
    }
}
