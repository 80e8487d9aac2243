/*
 * Moves one sprite along a constant velocity each update and queues it in the background view,
 * while a countdown decides when the task marks itself dead.
 */
#include "stage/BackObjectPenguin.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"

namespace {
constexpr std::int32_t kTransparentScaled = 1;
constexpr std::int32_t kSrcX = 128, kSrcY = 32, kCell = 32;
}  // namespace

// The frame that finds the life already negative still moves and pushes.
void BackObjectPenguin::Update() {
    const std::int32_t before = life;
    // Saturating keeps the lowest possible life negative instead of wrapping it to a huge positive
    // one.
    life = SaturatingAdd(life, -1);
    if (before < 0) {
        state = TaskState::Dead;
    }
    // Moving comes before the push, so the first sprite appears at x + vx, not at x.
    x += vx;
    y += vy;
    z += vz;
    GameState::Instance().backGround.AddObject({.kind = kTransparentScaled,
                                                .x = x,
                                                .y = y,
                                                .z = z,
                                                .srcX = kSrcX,
                                                .srcY = kSrcY,
                                                .width = kCell,
                                                .height = kCell});
}
