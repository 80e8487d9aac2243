// Whole background frames: checksums of the 4-bit screen for fixed scenes
// from a fixed presentation generator, and the play-state hash, which the
// background's randomness must never reach.
#include <gtest/gtest.h>

#include <vector>

#include "BackGroundFixture.h"
#include "engine/core/Random.h"

namespace {

using backscene::HashScreen;

// Both tests compare hashes of layer 1 alone. The generator has to start from the same state each
// time, because comet and black hole pictures depend on it.
class BackFrames : public BackGroundFixture {
public:
    void SetUp() override {
        BackGroundFixture::SetUp();
        RandomState::Global() = RandomState{};
    }
    std::uint64_t ScreenHash() {
        DrawBackGround();
        return HashScreen(gs.screen);
    }
};

// A camera looking down onto a ground of fixed and scaled cells, with a
// light, its flare, pixels and animated cells: one object of every kind.
StageScriptWriter EveryKindUnderOneCamera() {
    StageScriptWriter script;
    script.Add(0, 2000).SetF32(0, 10).SetF32(1, -120).SetF32(2, 60).SetF32(3, 0).SetF32(4, 40).SetF32(5, 0).SetF32(6, 1.5f);
    script.Add(0, 1019).SetI32(0, 16).SetI32(1, 0).SetI32(2, 16).SetI32(3, 16);
    script.Add(0, 1020).SetI32(0, 3).SetI32(1, 6).SetI32(2, 2);
    // Lays ids 1000 to 1013 on a grid five wide. Kind 7 lands at x = 2 * 40 - 80 = 0, y = 20 + 30
    // = 50, z = 21 - 20 = 1.
    for (std::int32_t kind = 0; kind <= 13; ++kind) {
        const float x = static_cast<float>((kind % 5) * 40 - 80);
        const float y = static_cast<float>(20 + (kind / 5) * 30);
        const std::int32_t id = 1000 + kind;
        StageEvent& e = script.Add(0, id).SetF32(0, x).SetF32(1, y).SetF32(2, static_cast<float>(kind * 3 - 20));
        // Kind 12 takes a different parameter layout, with no source rectangle in slots 3 to 6.
        if (kind == 12) {
            e.SetI32(3, 13).SetI32(4, 50);
        } else {
            // A life of 50 outlasts the longer case below, which steps 41 frames. The width grows
            // with the kind, so the sprites differ in size too.
            e.SetI32(3, 16 * kind).SetI32(4, 16 * (kind % 3)).SetI32(5, 16 + kind).SetI32(6, 16).SetI32(7, 50);
        }
    }
    return script;
}

TEST_F(BackFrames, ChecksumsOfFixedScenes) {
    struct Case {
        const char* what;
        StageScriptWriter script;
        int frames;
        std::uint64_t hash;
    };
    StageScriptWriter cometAndHole;
    cometAndHole.Add(0, 2000).SetF32(1, -100).SetF32(2, 20).SetF32(4, 0).SetF32(6, 1);
    cometAndHole.Add(0, 1015).SetF32(0, -60).SetF32(1, 40).SetF32(2, 30).SetF32(3, 1).SetF32(4, -0.25f).SetF32(5, -0.5f);
    cometAndHole.Add(0, 1016).SetF32(0, 20).SetF32(1, 30).SetF32(2, -5).SetI32(3, 1000);
    const Case cases[] = {
        {"one object of every kind under one camera", EveryKindUnderOneCamera(), 1, 0x2a9df7f1bf799130},
        {"every kind, 40 frames on", EveryKindUnderOneCamera(), 41, 0x127b310f52636f41},
        {"a comet and a black hole after 120 frames", cometAndHole, 120, 0xf39033e3cc91dac5},
    };
    for (const Case& c : cases) {
        ResetBackGround();
        // Comes after the scene is rebuilt, so a case does not depend on how many numbers the one
        // before it drew.
        RandomState::Global() = RandomState{};
        RunScript(c.script);
        Step(c.frames);
        const std::uint64_t hash = ScreenHash();
        EXPECT_EQ(hash, c.hash) << c.what << ": 0x" << std::hex << hash;
        // A blank screen hashes just as repeatably as a picture. This demands more than 500 of the
        // 23040 pixels to be non-zero.
        EXPECT_GT(160 * 144 - CountOnScreen(0), 500) << c.what << ": a picture, not a blank";
    }
}

// A bubble the ship bursts, a comet and a black hole: play changes with the
// burst (the script flag), pictures with the generator.
TEST_F(BackFrames, ThePlayStateHashIgnoresHowThePresentationGeneratorStands) {
    const auto run = [&](int drawsBefore, int drawsAt) {
        ResetBackGround();
        RandomState::Global() = RandomState{};
        for (int i = 0; i < drawsBefore; ++i) {
            RandomU32();
        }
        // The ship is 4 right of and 8 below the bubble's start, inside its touch range, so the
        // burst falls within the 200 frames.
        AddShip(100, 80);
        StageScriptWriter script;
        script.Add(0, 1014).SetF32(0, 96).SetF32(1, 72).SetF32(2, 45).SetF32(3, 0.25f);
        script.Add(0, 1015).SetF32(1, 50).SetF32(3, 0.5f).SetF32(5, 0.25f);
        script.Add(0, 1016).SetF32(1, 60).SetI32(3, 500);
        RunScript(script);
        std::vector<std::uint64_t> screens;
        for (int frame = 0; frame < 200; ++frame) {
            // Runs before the 51st step, so screens 0 to 49 are made before the extra draws.
            if (frame == 50) {
                for (int i = 0; i < drawsAt; ++i) {
                    RandomFloat();
                }
            }
            Step();
            screens.push_back(ScreenHash());
        }
        // Without the burst the equal play hashes would prove less, since the event that changes
        // play would be absent.
        EXPECT_EQ(play().scriptFlags[0], 1) << "the bubble burst";
        return std::make_pair(hashes, screens);
    };
    const auto [plays, screens] = run(0, 0);
    const auto [plays2, screens2] = run(3, 0);
    const auto [plays3, screens3] = run(0, 17);
    EXPECT_EQ(plays, plays2);
    EXPECT_EQ(plays, plays3);
    // The control for the two checks above: the shifted generator really did reach the pictures.
    EXPECT_NE(screens, screens2) << "the pictures do change";
    EXPECT_NE(screens, screens3);
    // Up to the extra draws the first and third runs are identical, so the later difference comes
    // from those draws alone.
    EXPECT_EQ(std::vector<std::uint64_t>(screens.begin(), screens.begin() + 50),
              std::vector<std::uint64_t>(screens3.begin(), screens3.begin() + 50));
}

}  // namespace
