/*
 * Animates four kinds of explosion sprite from one table, with the kind as a template argument
 * that picks the row. Update drifts and ages the sprite, and Draw works out its cell from frame.
 */
#include "play/ExplosionEffects.h"

#include "engine/core/GameState.h"
#include "play/Particles.h"
#include "play/ScreenPosition.h"

namespace {

// Rows must stay in the order of ExplosionKind, whose value is the index. Each life equals phases
// times framesPerPhase, such as 14 * 2 = 28.
constexpr ExplosionLook kLooks[] = {
    // life damping cell frames x0   y0   perRow odd only
    {28, 0.95f, 16, 2, 256, 208, 16, false},  // SmallExplosionEffect
    {48, 0.95f, 32, 3, 0, 144, 16, false},    // ExplosionEffect
    {64, 0.96f, 64, 4, 512, 128, 8, false},   // LargeExplosionEffect
    {48, 0.95f, 16, 3, 256, 192, 16, true},   // SmokeEffect
};

}  // namespace

template <ExplosionKind Kind>
const ExplosionLook& ExplosionSprite<Kind>::Look() {
    return kLooks[static_cast<int>(Kind)];
}

template <ExplosionKind Kind>
void ExplosionSprite<Kind>::Update() {
    DriftAndFade(*this, Look().damping, Look().life);
}

template <ExplosionKind Kind>
void ExplosionSprite<Kind>::Draw() {
    const ExplosionLook& look = Look();
    GameState& gs = GameState::Instance();
    if (look.oddFramesOnly && (gs.config.battleReport[BattleReportCounters::PlayTime] & 1) == 0) {
        return;
    }
    // A large explosion at frame 40 is in phase 10: column 2, row 1, cell (640, 192).
    const std::int32_t phase = frame / look.framesPerPhase;
    const std::int32_t cellX = look.x0 + look.cell * (phase % look.perRow);
    const std::int32_t cellY = look.y0 + look.cell * (phase / look.perRow);
    DIB4::Blit(&gs.commonSheet, &gs.screen, SpriteLeft(x, look.cell), SpriteTop(y, look.cell), look.cell, look.cell,
               cellX, cellY);
}

// The header declares these extern, so a new kind needs its line here too.
template class ExplosionSprite<ExplosionKind::Small>;
template class ExplosionSprite<ExplosionKind::Normal>;
template class ExplosionSprite<ExplosionKind::Large>;
template class ExplosionSprite<ExplosionKind::Smoke>;
