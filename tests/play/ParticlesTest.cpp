// The particle pieces: their set-up from the presentation generator, the
// shared drifting update and blinking draw, and the five-point trails.
#include <gtest/gtest.h>


#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/Particles.h"

namespace {

// The smallest object that can run the shared update and draw functions, so they are tested apart
// from any real effect.
class Drifter final : public GameObject {
public:
    void Update() override { ItemEffectUpdate(*this); }
    void Draw() override { PutLaserEffectDraw(*this); }
};

class Particles : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // Screen x is world x less this scroll, so world 56 is drawn at column 40.
        play().scroll = 16.0f;
        play().shakeX = 0.0f;
        play().shakeY = 0.0f;
        ClearScreen();
    }
};

TEST_F(Particles, ParticleInitPlacesTheParticleAndDrawsItsFrameFromThePresentationGenerator) {
    for (int i = 0; i < 200; ++i) {
        Particle p{};
        // A copy, not a reference: it foretells the next value without using it up, so
        // ParticleInit draws that same value from the global generator.
        RandomState copy = RandomState::Global();
        const std::uint32_t next = copy.Next();
        ParticleInit(p, 50, 60, 90, 0);
        EXPECT_EQ(p.x, 50.0f);
        EXPECT_EQ(p.y, 60.0f);
        EXPECT_EQ(p.vx, 0.0f) << "speed 0 stays where it was made";
        EXPECT_EQ(p.vy, 0.0f);
        EXPECT_EQ(p.frame, static_cast<std::int32_t>(next % 17)) << "one step of the generator";
    }
    Particle moving{};
    ParticleInit(moving, 0, 0, 90, 2);
    EXPECT_EQ(moving.vy, 2.0f);
    EXPECT_EQ(moving.vx, CosDeg(90) * 2.0f);
}

TEST_F(Particles, TheDriftingUpdateEndsAnEffectOnFrame32) {
    struct Case {
        std::int32_t startFrame;
        int updates;  // until the dead state
    };
    // The effect dies when its frame count reaches 32, so starting at 16 takes 16 updates.
    // Starting at 40 shows that the check is for 32 or more; a test for equality would never end
    // it.
    for (const Case c : {Case{16, 16}, Case{31, 1}, Case{0, 32}, Case{40, 1}}) {
        Drifter* d = tasks().CreateBack<Drifter>(TaskLayer::Effect);
        ASSERT_NE(d, nullptr);
        d->frame = c.startFrame;
        d->vx = 1.0f;
        d->vy = -2.0f;
        int updates = 0;
        // The cap turns an effect that never dies into a failed test instead of an endless loop.
        while (d->state != TaskState::Dead && updates < 100) {
            d->Update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << "from frame " << c.startFrame;
    }
    Drifter d;
    d.vx = 1.0f;
    d.vy = -2.0f;
    d.Update();
    // The full speed is added before the damping by 0.96, otherwise x would be 0.96 here.
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, -2.0f);
    EXPECT_EQ(d.vx, 0.96f);
    EXPECT_EQ(d.vy, -2.0f * 0.96f);
    EXPECT_EQ(d.frame, 1);
}

TEST_F(Particles, TheSparkBlinksFiveAndFourAtItsScreenPosition) {
    Drifter d;
    d.x = 36.7f;  // screen x 20 at scroll 16
    d.y = 30.2f;
    for (std::int32_t frame : {0, 1, 2}) {
        d.frame = frame;
        d.Draw();
        EXPECT_EQ(PixelAt(gs.screen, 20, 30), frame % 2 == 0 ? 5 : 4) << "frame " << frame;
    }
    EXPECT_EQ(LitPixels(), 1);
    play().shakeX = 1.5f;
    play().shakeY = -2.0f;
    // The frame is still 2 from the loop, so the colour is the even one, 5.
    d.Draw();
    EXPECT_EQ(PixelAt(gs.screen, 19, 32), 5) << "trunc(36.7 - 17.5), trunc(30.2 + 2)";
}

TEST_F(Particles, ATrailStartsOnOneSpotOpensOverFourStepsAndIsHiddenFrom16) {
    TrailParticle p{};
    InitTrailParticle(p, 56, 40, 0, 4);
    EXPECT_GE(p.counter, 0);
    EXPECT_LE(p.counter, 8);
    // The set-up starts the counter at a random value from 0 to 8, so it is fixed here to make the
    // steps below predictable.
    p.counter = 0;
    DrawParticleTrail(p);
    EXPECT_EQ(LitPixels(), 1) << "five pixels on one spot";
    EXPECT_EQ(PixelAt(gs.screen, 40, 40), 3);
    // Four steps are as many as the five points can hold before the starting spot drops off the
    // end.
    for (int step = 1; step <= 4; ++step) {
        StepTrailParticle(p, 0.9f);
    }
    EXPECT_EQ(p.counter, 4);
    EXPECT_EQ(p.x[4], 56.0f) << "the oldest point is the start";
    // The same float operations in the same order as the step itself, so the results can be
    // compared exactly.
    float x = 56.0f, v = 4.0f;
    for (int step = 1; step <= 4; ++step) {
        x += v;
        v *= 0.9f;
    }
    EXPECT_EQ(p.x[0], x) << "moved, then damped, four times";
    EXPECT_EQ(p.vx, v);
    EXPECT_EQ(p.y[0], 40.0f);
    ClearScreen();
    DrawParticleTrail(p);
    EXPECT_EQ(LitPixels(), 5) << "open after four steps";
    // Setting the counter directly leaves the five points where they are, so what changes on
    // screen is due to the counter alone.
    p.counter = 15;
    ClearScreen();
    DrawParticleTrail(p);
    EXPECT_EQ(LitPixels(), 5);
    p.counter = 16;
    ClearScreen();
    DrawParticleTrail(p);
    EXPECT_EQ(LitPixels(), 0) << "hidden from counter 16";
}

}  // namespace
