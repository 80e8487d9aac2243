/*
 * Three short-lived tasks show the debris of a blast. Each constructor fills an array inside the
 * task with random motion, Update moves that array on by one step and sets the dead state once its
 * time is up, and Draw paints what is still visible. The sparks go through the TrailParticle
 * helpers and the dust through the ParticleBurst helpers, whose start, step and draw calls must
 * all name the same look. The tumbling pieces are moved and drawn by the code here.
 */
#include "play/ExplosionParticles.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "play/GameObject.h"
#include "play/ParticleBurst.h"
#include "play/ScreenPosition.h"

namespace {
constexpr float kSparkDamping = 0.95f;
constexpr std::uint32_t kSparkFrames = 25;
constexpr std::uint8_t kSparkColour = 4;

constexpr std::uint32_t kPieceFrames = 85;
constexpr std::int32_t kPieceAnim = 80;
constexpr std::int32_t kPieceAnimStep = 5;
constexpr std::int32_t kBlinkFrom = 64;
constexpr float kPieceDampX = 0.97f;
constexpr float kPieceDampY = 0.96f;
constexpr int kPieceCell = 16;
constexpr int kPieceY = 128;
}  // namespace

ExplosionParticle::ExplosionParticle(float x, float y) {
    for (TrailParticle& spark : sparks) {
        const float speed = RandomFloat() * 8.0f;
        const float direction = RandomFloat() * 360.0f;
        InitTrailParticle(spark, x, y, direction, speed, kSparkFrames);
    }
}

void ExplosionParticle::Update() {
    for (TrailParticle& spark : sparks) {
        StepTrailParticle(spark, kSparkDamping);
    }
    if (++frame >= kLife) {
        state = TaskState::Dead;
    }
}

void ExplosionParticle::Draw() {
    for (const TrailParticle& spark : sparks) {
        if (spark.counter < kLife) {
            DrawTrailPoints(spark, kSparkColour);
        }
    }
}

// The parameter hides the member, so the body reads this->count: only the member is clamped to the
// size of the array.
BrokenPieces::BrokenPieces(std::int32_t count, float x, float y) : count(std::min(count, kMaxPieces)) {
    // Whole halves: a count of 5 gives groups of 2 and 3, a count of 1 gives 0 and 1.
    const std::int32_t firstHalf = this->count / 2;
    const std::int32_t halves[] = {firstHalf, this->count - firstHalf};
    Piece* piece = pieces;
    for (const std::int32_t n : halves) {
        const float base = RandomFloat() * 360.0f;
        for (std::int32_t i = 0; i < n; ++i, ++piece) {
            const float speed = RandomFloat() * 3.0f + 2.0f;
            const float direction = base + RandomFloat() * 16.0f;
            const Velocity v = VelocityFromAngle(direction, speed);
            // Pieces start at ages 0 to 84 so that they don't vanish together: one that starts at
            // 84 lasts 44 updates, one that starts at 0 the full 128.
            const auto pieceFrame = static_cast<std::int32_t>(RandomU32() % kPieceFrames);
            const auto anim = static_cast<std::int32_t>(RandomU32() % kPieceAnim);
            *piece = Piece{x, y, v.vx, v.vy, pieceFrame, anim};
        }
    }
}

void BrokenPieces::Update() {
    for (std::int32_t i = 0; i < count; ++i) {
        Piece& p = pieces[i];
        if (p.frame >= kLife) {
            continue;
        }
        ++p.frame;
        p.x += p.vx;
        p.y += p.vy;
        p.vx *= kPieceDampX;
        p.vy *= kPieceDampY;
    }
    if (++frame >= kLife) {
        state = TaskState::Dead;
    }
}

void BrokenPieces::Draw() {
    GameState& gs = GameState::Instance();
    for (std::int32_t i = 0; i < count; ++i) {
        Piece& p = pieces[i];
        // From age 64 only the odd ages are drawn, which makes the blinking.
        if (p.frame < kLife && (p.frame < kBlinkFrom || (p.frame & 1) != 0)) {
            // Each cell stays for five steps: anim 37 gives cell 7, at sheet x 112.
            DIB4::Blit(&gs.commonSheet, &gs.screen, SpriteLeft(p.x, kPieceCell), SpriteTop(p.y, kPieceCell),
                       kPieceCell, kPieceCell, p.anim / kPieceAnimStep * kPieceCell, kPieceY);
        }
        // Every piece tumbles on, shown or not.
        p.anim = (p.anim + 1) % kPieceAnim;
    }
}

BrokenPiecesParticle::BrokenPiecesParticle(float x, float y) {
    StartParticleBurst(BurstLooks::kBrokenPieces, particles, kParticles, x, y);
}

void BrokenPiecesParticle::Update() {
    if (StepParticleBurst(BurstLooks::kBrokenPieces, particles, kParticles, frame)) {
        state = TaskState::Dead;
    }
}

void BrokenPiecesParticle::Draw() { DrawParticleBurst(BurstLooks::kBrokenPieces, particles, kParticles); }
