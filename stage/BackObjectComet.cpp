#include "stage/BackObjectComet.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/WrappingInt.h"

namespace {

constexpr std::int32_t kAdditiveFixed = 5;
constexpr std::int32_t kCell = 32;
// The head's two cells side by side, the trail's 16 in two rows of 8.
constexpr std::int32_t kHeadX = 192, kHeadY = 128;
constexpr std::int32_t kTrailColumns = 8, kTrailRow = 7;

void Push(float x, float y, float z, std::int32_t srcX, std::int32_t srcY) {
    GameState::Instance().backGround.AddObject(
        {.kind = kAdditiveFixed, .x = x, .y = y, .z = z, .srcX = srcX, .srcY = srcY, .width = kCell, .height = kCell});
}

}  // namespace

// Ages 64 + i: every particle starts free.
BackObjectComet::BackObjectComet(float x, float y, float z, float vx, float vy, float vz)
    : x(x), y(y), z(z), vx(vx), vy(vy), vz(vz) {
    for (int i = 0; i < kParticles; ++i) {
        particles[i] = CometParticle{};
        particles[i].age = kFreeAge + i;
    }
}

void BackObjectComet::Update() {
    Push(x, y, z, kHeadX + kCell * (frame & 1), kHeadY);
    int freeIndex = -1;
    for (int i = 0; i < kParticles; ++i) {
        CometParticle& p = particles[i];
        if (p.age >= kFreeAge) {
            freeIndex = i;
            continue;
        }
        // Frames since the respawn, through the cells at span / 16 frames
        // each (span is 48 to 64, so the step is 3 or 4).
        const std::int32_t shown = p.age + p.span - kFreeAge;
        const std::int32_t cell = shown / (p.span / 16);
        Push(p.x, p.y, p.z, kCell * (cell % kTrailColumns), kCell * (cell / kTrailColumns + kTrailRow));
        p.age += 1;
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
    }
    // The last free particle, so at most one a frame: the trail builds up.
    if (freeIndex >= 0) {
        CometParticle& p = particles[freeIndex];
        p.x = x;
        p.y = y;
        p.z = z;
        const float d[3] = {-vx, -vy, -vz};
        const float len = SqrtF(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        float* const v[3] = {&p.vx, &p.vy, &p.vz};
        for (int k = 0; k < 3; ++k) {
            // A comet at rest throws its particles with velocity 0.
            const float speed = 8.0f * (1.0f + RandomFloat());
            *v[k] = len != 0.0f ? speed * d[k] / len : speed * d[k];
        }
        const auto r = static_cast<std::int32_t>(RandomU32() % 17);
        p.age = r;
        p.span = kFreeAge - r;
    }
    frame = WrapAdd(frame, 1);
    x += vx;
    y += vy;
    z += vz;
}
