/*
 * Two invisible tasks place explosion sprites over a few frames. VuruvozExplosion picks a pattern
 * when it is built and draws the values that must last from frame to frame; its Update then makes
 * the sprites of the current frame and moves the pattern on. ExplosionSet follows a fixed table of
 * bursts keyed by its frame. Both make their sprites through the task manager that owns them and
 * set the dead state when they are done.
 */
#include "play/ExplosionSpawners.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "play/ExplosionEffects.h"
#include "play/NormalizeAngle.h"

namespace {

constexpr std::uint8_t kSpawnerFrames = 8;
constexpr int kBurst = 8;

// Every sprite of the pattern goes to the back of layer 5.
void Small(TaskManager* tasks, float x, float y, float angle, float speed) {
    // Without a manager the sprite is skipped, but the caller has already made its random draws
    // and the pattern runs on.
    if (tasks != nullptr) {
        tasks->CreateBack<SmallExplosionEffect>(TaskLayer::Effect, x, y, angle, speed);
    }
}

}  // namespace

// The draws are made in the order the pattern names them; C++ leaves the
// order of arguments open, so each is taken into a local first.
VuruvozExplosion::VuruvozExplosion(float x, float y)
    : x(x), y(y), angle(0.0f), turn(0.0f), distance(0.0f), pattern(static_cast<std::uint8_t>(RandomU32() % kPatterns)),
      frame(0) {
    // Patterns 0, 2 and 3 keep the zeros from above, since they draw all they need in Update.
    switch (pattern) {
        case 1:
            angle = RandomFloat() * 360.0f;
            turn = RandomFloat() * 32.0f;
            distance = RandomFloat() * 7.0f + 1.0f;
            break;
        case 4:
            angle = RandomFloat() * 360.0f;
            break;
        case 5: {
            angle = RandomFloat() * 360.0f;
            const float spin = RandomFloat() * 180.0f + 45.0f;
            turn = (RandomU32() & 1) != 0 ? spin : -spin;
            distance = RandomFloat() * 16.0f + 8.0f;
            break;
        }
        default:
            break;
    }
}

void VuruvozExplosion::Update() {
    switch (pattern) {
        case 0: {
            // One r and one s serve the whole burst, so the sprites form a spiral arm: with r 0.75
            // the speeds run 0, 0.75, 1.5 up to 5.25, each heading s degrees after the last.
            const float r = 0.5f + RandomFloat() * 0.5f;
            float a = RandomFloat() * 360.0f;
            const float s = RandomFloat() * 32.0f;
            for (int i = 0; i < kBurst; ++i) {
                Small(owner, x, y, a, static_cast<float>(i) * r);
                const float next = a + s;
                a = NormalizeAngle(&next);
            }
            state = TaskState::Dead;
            // The burst is complete after one update, so the frame count below is not needed.
            return;
        }
        case 1: {
            // The sprite is placed before the step, so the chain begins exactly at the starting
            // point.
            Small(owner, x, y, angle, 0.0f);
            x += CosDeg(angle) * distance;
            y += SinDeg(angle) * distance;
            const float next = angle + turn;
            angle = NormalizeAngle(&next);
            break;
        }
        case 2:
            if (frame % 2 == 0) {
                const float t = RandomFloat() * 360.0f;
                // Sprites come on frames 0, 2, 4 and 6, at 0, 6, 12 and 18 pixels from the centre.
                const float out = 3.0f * static_cast<float>(frame);
                Small(owner, x + CosDeg(t) * out, y + SinDeg(t) * out, t, 1.0f);
            }
            break;
        case 3:
            if (frame % 4 == 0) {
                const float speed = RandomFloatRange(1.0f, 4.0f);
                const float direction = RandomFloat() * 360.0f;
                const float dx = RandomFloatRange(-32.0f, 32.0f);
                const float dy = RandomFloatRange(-32.0f, 32.0f);
                Small(owner, x + dx, y + dy, direction, speed);
            }
            break;
        case 4: {
            const float speed = RandomFloat() * 5.0f;
            const float direction = angle + RandomFloat() * 16.0f - 8.0f;
            Small(owner, x, y, direction, speed);
            break;
        }
        default: {
            // Two opposite points on a circle: a distance of 16 sets them 32 pixels apart.
            for (const float a : {angle, angle + 180.0f}) {
                Small(owner, x + CosDeg(a) * distance, y + SinDeg(a) * distance, 0.0f, 0.0f);
            }
            angle += turn;
            break;
        }
    }
    if (++frame >= kSpawnerFrames) {
        state = TaskState::Dead;
    }
}

namespace {

struct SetBurst {
    std::int32_t frame;
    float spread;  // a = RandomFloat * spread
    float offset;  // the first direction is a + offset, then every quarter turn
    int count;
    float speed;
};
constexpr SetBurst kSetBursts[] = {
    {0, 32.0f, 0.0f, 4, 2.0f},
    {3, 64.0f, 45.0f, 4, 1.0f},
};
constexpr std::int32_t kRiseFrame = 6;
constexpr float kUp = 270.0f;
constexpr float kRiseSpeed = 0.25f;

}  // namespace

void ExplosionSet::Update() {
    for (const SetBurst& burst : kSetBursts) {
        // Frame grows by one an update, so each row fires once. Without an owner the row is
        // skipped before its random draw.
        if (frame != burst.frame || owner == nullptr) {
            continue;
        }
        const float a = RandomFloat() * burst.spread;
        for (int i = 0; i < burst.count; ++i) {
            // With a at 10, the second row gives 55, 145, 235 and 325 degrees.
            const float direction = a + (burst.offset + 90.0f * static_cast<float>(i));
            owner->CreateFront<ExplosionEffect>(TaskLayer::Effect, x, y, direction, burst.speed);
        }
    }
    // The y axis points down, so a heading of 270 degrees moves up the screen.
    if (frame == kRiseFrame && owner != nullptr) {
        owner->CreateFront<ExplosionEffect>(TaskLayer::Effect, x, y, kUp, kRiseSpeed);
    }
    ++frame;
    // The constructor sets a zero velocity, so the bursts share one centre unless vx or vy is
    // changed from outside.
    x += vx;
    y += vy;
    if (frame >= kSpawnerFrames) {
        state = TaskState::Dead;
    }
}
