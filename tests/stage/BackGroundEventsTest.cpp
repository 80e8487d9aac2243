// The background events through the dispatcher: how each id reads its
// parameters and where its task goes, clearing, the fades' takeover of the
// saved palettes, and the sprites on the player and the enemies.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BackGroundFixture.h"
#include "frontend/BackWhiteFade.h"
#include "play/ScreenEffects.h"
#include "play/GameObject.h"
#include "stage/BackImage.h"
#include "stage/BackObjectBlackHole.h"
#include "stage/BackObjectBubble.h"
#include "stage/BackObjectComet.h"
#include "stage/BackObjectPenguin.h"
#include "stage/BackRasterEffect.h"
#include "stage/SpawnFactory.h"
#include "support/play/SpawnDoubles.h"

namespace {

// p0..p7 of the tests: as f32 each lies near 100, as i32 each is a large
// number, and the two readings of different parameters never agree, so a
// field shows which parameter it got and how it read it.
constexpr std::uint32_t ParamBits(int k) {
    // 0x42C80000 is 100.0f, and at that size the last mantissa bit is worth 2^-17, so k << 12 adds
    // k / 32. The low part keeps the lowest byte different for each k. f(0) comes to about 100.001
    // and f(7) to about 100.220, while i(0) is 1120403616.
    return 0x42C80000u + (static_cast<std::uint32_t>(k) << 12) + 0xA0u + static_cast<std::uint32_t>(k);
}
// The bits are taken over unchanged, so the tests can compare floats with EXPECT_EQ, without a
// tolerance.
float f(int k) { return std::bit_cast<float>(ParamBits(k)); }
std::int32_t i(int k) { return static_cast<std::int32_t>(ParamBits(k)); }

// Fills all eight parameters, also those the event has no use for, so that reading a wrong index
// gives a wrong value rather than a plausible zero.
StageEvent& Patterned(StageScriptWriter& script, std::int32_t frame, std::int32_t id) {
    StageEvent& e = script.Add(frame, id);
    for (int k = 0; k < 8; ++k) {
        // Stored as an integer, but an event that reads parameter k as f32 must get exactly f(k),
        // because both readings come from the same 32 bits.
        e.SetI32(k, i(k));
    }
    return e;
}

class BackEvents : public BackGroundFixture {
public:
    // The factory is global and one of the tests below clears a slot in it, so the doubles are
    // installed again before each test. The log is emptied with them, so it holds this test's
    // spawns only.
    void SetUp() override {
        BackGroundFixture::SetUp();
        SpawnDoubles::Install(SpawnFactory::Global());
        SpawnDoubles::Reset();
    }
    // The position of a task in layer 1 against the view's updater.
    std::string PlaceInLayer1(const Task* task) {
        // Set once the walk has passed the updater. A task met before that stands in front of it,
        // one met afterwards behind it.
        bool updaterSeen = false;
        // The task list runs on from one layer into the next, so the walk has to end at the first
        // task of another layer as well as at the end of the list.
        for (Task* t = tasks().FirstInLayer(TaskLayer::BackGround); t != nullptr && t->layer == TaskLayer::BackGround;
             t = t->next) {
            if (t == task) {
                return updaterSeen ? "back" : "front";
            }
            updaterSeen = updaterSeen || t == updater;
        }
        return "missing";
    }
};

TEST_F(BackEvents, ObjectEventsAppendTheirKindReadingPositionsAsF32AndTheRestAsI32) {
    // The kind is the id less 1000: 1000 gives kind 0 and 1013 gives kind 13, the light.
    for (std::int32_t id = 1000; id <= 1013; ++id) {
        StageScriptWriter script;
        Patterned(script, 0, id);
        view().ClearObjects();
        Dispatch(script);
        ASSERT_EQ(view().objects.size(), 1u) << id;
        const BackGroundObject& o = view().objects[0];
        EXPECT_EQ(o.kind, id - 1000) << id;
        EXPECT_EQ(o.x, f(0)) << id;
        EXPECT_EQ(o.y, f(1)) << id;
        EXPECT_EQ(o.z, f(2)) << id;
        EXPECT_EQ(o.srcX, i(3)) << id;
        // Kind 12 has no rectangle to read, so its life moves up from parameter 7 to parameter 4.
        if (id == 1012) {
            // A pixel: a colour and a life; its rectangle stays unset.
            EXPECT_EQ(o.life, i(4));
            EXPECT_EQ(o.srcY, 0);
            EXPECT_EQ(o.width, 0);
            EXPECT_EQ(o.height, 0);
            continue;
        }
        EXPECT_EQ(o.srcY, i(4)) << id;
        EXPECT_EQ(o.width, i(5)) << id;
        EXPECT_EQ(o.height, i(6)) << id;
        EXPECT_EQ(o.life, i(7)) << id;
    }
}

TEST_F(BackEvents, TaskEventsReadTheirParametersAndGoToTheFrontOrBackOfLayer1) {
    struct Case {
        std::int32_t id;
        const char* place;
        std::function<::testing::AssertionResult(Task*)> check;
    };
    // Turns a plain condition into a gtest result. Each check tests the cast pointer first, so a
    // task of the wrong class fails the case instead of being dereferenced.
    const auto ok = [](bool all) { return all ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); };
    const Case cases[] = {
        {1014, "back",
         [&](Task* t) {
             auto* b = dynamic_cast<BackObjectBubble*>(t);
             // Parameters 2 and 3 do not reach the bubble as they are. The expected velocity comes
             // from the same function with the same inputs, which is why exact equality is fair
             // here.
             const Velocity v = VelocityFromAngle(f(2), f(3));
             return ok(b && b->x == f(0) && b->y == f(1) && b->vx == v.vx && b->vy == v.vy && b->touched == 0);
         }},
        {1015, "front",
         [&](Task* t) {
             auto* c = dynamic_cast<BackObjectComet*>(t);
             // A frame of 0 shows that the dispatcher only created the comet and that it has not
             // run yet.
             return ok(c && c->x == f(0) && c->y == f(1) && c->z == f(2) && c->vx == f(3) && c->vy == f(4) &&
                       c->vz == f(5) && c->frame == 0);
         }},
        {1016, "front",
         [&](Task* t) {
             auto* h = dynamic_cast<BackObjectBlackHole*>(t);
             return ok(h && h->x == f(0) && h->y == f(1) && h->z == f(2) && h->life == i(3));
         }},
        {1017, "front",
         [&](Task* t) {
             auto* p = dynamic_cast<BackObjectPenguin*>(t);
             return ok(p && p->x == f(0) && p->y == f(1) && p->z == f(2) && p->vx == f(3) && p->vy == f(4) &&
                       p->vz == f(5) && p->life == i(6));
         }},
        {1025, "back",
         [&](Task* t) {
             auto* r = dynamic_cast<BackRasterEffect*>(t);
             return ok(r && r->amplitude == f(0) && r->frames == i(1));
         }},
        {1026, "back",
         [&](Task* t) {
             // This event has no parameters for a velocity: the position is followed directly by
             // the source rectangle and the life, so vx and vy must be 0.
             auto* s = dynamic_cast<BackImage*>(t);
             return ok(s && s->x == f(0) && s->y == f(1) && s->vx == 0 && s->vy == 0 && s->srcX == i(2) &&
                       s->srcY == i(3) && s->w == i(4) && s->h == i(5) && s->life == i(6) && s->frame == 0);
         }},
    };
    for (const Case& c : cases) {
        // Leaves the updater as the layer's only task, which the count of 2 and the search for the
        // new task below rely on.
        ResetBackGround();
        StageScriptWriter script;
        Patterned(script, 0, c.id);
        Dispatch(script);
        ASSERT_EQ(tasks().CountInLayer(TaskLayer::BackGround), 2u) << c.id;
        // With just two tasks in the layer, the new one is either the first or the one right after
        // the updater.
        Task* made = tasks().FirstInLayer(TaskLayer::BackGround);
        if (made == updater) {
            made = made->next;
        }
        EXPECT_EQ(PlaceInLayer1(made), c.place) << c.id;
        EXPECT_TRUE(c.check(made)) << c.id;
    }
}

TEST_F(BackEvents, SettingEventsReadTheirParameters) {
    // The three events carry the same patterned parameters but set different parts of the view, so
    // one dispatch can test them together.
    StageScriptWriter script;
    Patterned(script, 0, 1019);
    Patterned(script, 0, 1021);
    Patterned(script, 0, 2000);
    Dispatch(script);
    EXPECT_EQ(view().flare.srcX, i(0));
    EXPECT_EQ(view().flare.srcY, i(1));
    EXPECT_EQ(view().flare.width, i(2));
    EXPECT_EQ(view().flare.height, i(3));
    EXPECT_EQ(view().scroll[0], f(0));
    EXPECT_EQ(view().scroll[1], f(1));
    EXPECT_EQ(view().scroll[2], f(2));
    // A second camera of the screen's size is pointed with the same seven floats. Comparing the
    // matrices byte for byte then shows that each parameter arrived in its place.
    Camera3D expected(160.0f, 144.0f);
    expected.LookAt(f(0), f(1), f(2), f(3), f(4), f(5), f(6));
    EXPECT_EQ(std::memcmp(view().camera.projection, expected.projection, sizeof expected.projection), 0);

    struct Case {
        std::int32_t p0, p1, p2;
        std::uint8_t framesPerCell, cellCount, rows;
    };
    // Each the parameter's low byte, raised to 1 when it is 0.
    for (const Case c : {Case{0, 0, 0, 1, 1, 1}, Case{300, 4, 2, 44, 4, 2}, Case{256, -1, 513, 1, 255, 1}}) {
        // 300 is 256 + 44 and leaves 44. 256 leaves 0, which is raised to 1. -1 leaves 255, and
        // 513 leaves 1 with no raising needed.
        StageScriptWriter anim;
        anim.Add(0, 1020).SetI32(0, c.p0).SetI32(1, c.p1).SetI32(2, c.p2);
        Dispatch(anim);
        EXPECT_EQ(view().framesPerCell, c.framesPerCell) << c.p0;
        EXPECT_EQ(view().cellCount, c.cellCount) << c.p1;
        EXPECT_EQ(view().rows, c.rows) << c.p2;
    }
}

TEST_F(BackEvents, APixelEventDrawsOnePixelOfItsColour) {
    StageScriptWriter script;
    // At depth 1 the first camera puts x = -30 at 80 - 30 = 50 and z = 12 at 72 - 12 = 60. Of the
    // colour 0x1F9 the low four bits, 9, are what the screen shows. A life of 0 is still enough
    // for this one draw.
    script.Add(0, 1012).SetF32(0, -30).SetF32(1, 1).SetF32(2, 12).SetI32(3, 0x1F9).SetI32(4, 0);
    RunScript(script);
    Step();
    DrawBackGround();
    EXPECT_EQ(InkedBox(), "50..50 x 60..60");
    EXPECT_EQ(Pixel(50, 60), 9);
}

// 1018: the view's objects go, and of layer 1 the bubble, the penguin and
// the view's updater stay; the comet and black hole it kills push nothing
// more, the penguin pushes again later in that frame.
TEST_F(BackEvents, ClearingKeepsTheBubbleAndThePenguinAndTheUpdater) {
    StageScriptWriter script;
    // The lives of 100 in this script are far longer than the four frames the test runs, so
    // whatever has one and is missing at the end was cleared and did not expire.
    script.Add(0, 1003).SetF32(1, 1).SetI32(5, 16).SetI32(6, 16).SetI32(7, 100);
    script.Add(0, 1014).SetF32(0, 96).SetF32(1, 72);
    script.Add(0, 1015).SetF32(1, 60);
    script.Add(0, 1016).SetF32(1, 60).SetI32(3, 100);
    script.Add(0, 1017).SetF32(1, 60).SetI32(6, 100);
    script.Add(0, 1025).SetF32(0, 1).SetI32(1, 100);
    script.Add(0, 1026).SetI32(4, 16).SetI32(5, 16).SetI32(6, 100);
    script.Add(3, 1018);
    RunScript(script);
    // Runs script frames 0 to 2, which lets the tasks fill the view with 165 objects before the
    // clearing.
    Step(3);
    EXPECT_EQ(view().objects.size(), 1u + 3 + 160 + 1);
    Step();  // script frame 3
    ASSERT_EQ(view().objects.size(), 1u) << "the penguin's, pushed after the clearing";
    // The cleared object from event 1003 had kind 3, so kind 1 proves that the one object left is
    // a new one and not a survivor.
    EXPECT_EQ(view().objects[0].kind, 1);
    // The killed ones were unlinked by this frame's pass; what is left runs.
    EXPECT_NE(First<BackObjectBubble>(), nullptr);
    EXPECT_NE(First<BackObjectPenguin>(), nullptr);
    // Compares the pointer, so an updater that was killed and replaced by a new one would not
    // pass.
    EXPECT_EQ(First<BackGroundUpdater>(), updater);
    EXPECT_EQ(First<BackObjectComet>(), nullptr);
    EXPECT_EQ(First<BackObjectBlackHole>(), nullptr);
    EXPECT_EQ(First<BackRasterEffect>(), nullptr);
    EXPECT_EQ(First<BackImage>(), nullptr);
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::BackGround), 3u);
}

// Fades as the stage would find them running, each saved copy filled with
// one value, so the new fade's copies show whose colours it took.
class FadeTakeOver : public BackEvents {
public:
    struct Running {
        char kind;  // 'W' background fade, 'F' flash, 'S' the black fade's double
        std::uint8_t value;  // its copies hold value, value + 1, value + 2
    };
    // The parameter is a reference to the array, so sizeof gives the whole palette and not the
    // size of a pointer.
    static void Fill(PaletteEntries& palette, std::uint8_t value) { std::memset(palette, value, sizeof palette); }
    // Returns the one byte the whole palette is filled with. The marker 0xEE is 238, which none of
    // the tests uses as a fill value, so a mixed palette cannot pass for a real one.
    static std::uint8_t ValueOf(const PaletteEntries& palette) {
        for (const auto& entry : palette) {
            for (std::uint8_t b : entry) {
                if (b != palette[0][0]) {
                    return 0xEE;  // mixed: no one fade's copy
                }
            }
        }
        return palette[0][0];
    }
    // Sets up the fades in the order given, each added at the back of the layer, so the vector's
    // order is also the list order that the searches meet.
    void Start(const std::vector<Running>& running) {
        ResetBackGround();
        // The live palettes hold 10, 20 and 30. One of these in a new fade's copies means that no
        // running fade supplied that pass.
        Fill(gs.backImage.palette, 10);
        Fill(gs.enemySheet.palette, 20);
        Fill(gs.commonSheet.palette, 30);
        for (const Running& r : running) {
            PaletteFade* fade = nullptr;
            if (r.kind == 'W') {
                fade = tasks().CreateBack<BackWhiteFade>(TaskLayer::System, 5, 5, std::uint8_t{0});
            } else if (r.kind == 'F') {
                fade = tasks().CreateBack<FlashEffect>(TaskLayer::System, 5);
            } else {
                // The factory only makes the task and does not link it, unlike CreateBack above,
                // so it is added to the layer by hand.
                fade = SpawnFactory::Global().Make(spawn::Boss6ShadowBlackFade, 5, 5);
                tasks().AddBack(fade, TaskLayer::System);
            }
            ASSERT_NE(fade, nullptr);
            for (int pass = 0; pass < kPalettePasses; ++pass) {
                PaletteEntries copy;
                Fill(copy, static_cast<std::uint8_t>(r.value + pass));
                // Replaces whatever the fade saved when it was made. It is called for all three
                // passes, though a background fade keeps the first one only and shows "-" for the
                // others.
                fade->WriteSaved(static_cast<PalettePass>(pass), copy);
            }
        }
    }
    // The new fade's copies, "bg enemy common" ("-" for one it does not keep).
    static std::string Copies(const PaletteFade& fade) {
        std::string out;
        for (int pass = 0; pass < kPalettePasses; ++pass) {
            const auto p = static_cast<PalettePass>(pass);
            PaletteEntries copy;
            out += pass == 0 ? "" : " ";
            if (!fade.Keeps(p)) {
                out += "-";
                continue;
            }
            fade.ReadSaved(p, copy);
            out += std::to_string(ValueOf(copy));
        }
        return out;
    }
};

TEST_F(FadeTakeOver, ANewFadeTakesTheSavedCopiesOfTheRunningOnesInThreeSearches) {
    struct Case {
        const char* what;
        std::int32_t id;
        std::vector<Running> running;
        const char* copies;
    };
    // The background fade is looked for first, then the flashes, then the stage-6 fades, and a
    // later find overwrites an earlier one. With a flash of 70 listed before a background fade of
    // 40, the copy is first 40 and then 70. A background fade supplies one pass only, so a stage-6
    // fade over it gets 40 and takes 20 and 30 from the live sheets.
    const Case cases[] = {
        {"a white fade alone", 1022, {}, "10 - -"},
        {"a black one alone", 1023, {}, "10 - -"},
        {"only the first background fade gives", 1022, {{'W', 40}, {'W', 70}}, "40 - -"},
        {"a stage-6 fade gives its background copy", 1023, {{'S', 50}}, "50 - -"},
        {"the stage-6 fades come last, the last one wins", 1022, {{'W', 40}, {'S', 50}, {'S', 60}}, "60 - -"},
        {"a flash gives its background copy", 1022, {{'F', 70}}, "70 - -"},
        {"the last flash found wins", 1023, {{'F', 70}, {'F', 80}}, "80 - -"},
        {"flashes come after the background fade", 1022, {{'F', 70}, {'W', 40}}, "70 - -"},
        {"then the stage-6 fades", 1022, {{'S', 50}, {'W', 40}, {'F', 70}}, "50 - -"},
        {"a stage-6 fade alone", 1024, {}, "10 20 30"},
        {"a stage-6 fade over a flash takes all three", 1024, {{'F', 70}}, "70 71 72"},
        {"a stage-6 fade over a flash and an older one", 1024, {{'S', 50}, {'F', 70}}, "50 51 52"},
        {"a stage-6 fade over a background fade", 1024, {{'W', 40}}, "40 20 30"},
        // The searches run in their order, not in list order.
        {"a stage-6 fade over both", 1024, {{'S', 50}, {'W', 40}}, "50 51 52"},
        {"two stage-6 fades", 1024, {{'S', 50}, {'S', 60}}, "60 61 62"},
    };
    for (const Case& c : cases) {
        Start(c.running);
        StageScriptWriter script;
        script.Add(0, c.id).SetI32(0, 8).SetI32(1, 9);
        Dispatch(script);
        // New fades go to the front of the layer and Start adds at the back, so the first task is
        // the new one. The count below confirms that a task was added.
        auto* fresh = dynamic_cast<PaletteFade*>(tasks().FirstInLayer(TaskLayer::System));
        ASSERT_NE(fresh, nullptr) << c.what;
        EXPECT_EQ(tasks().CountInLayer(TaskLayer::System), c.running.size() + 1) << c.what;
        EXPECT_EQ(Copies(*fresh), c.copies) << c.what;
        // Events 1022 and 1023 make the same class and differ in the darken flag. Event 1024 goes
        // through the factory and ends in the other branch.
        if (auto* white = dynamic_cast<BackWhiteFade*>(fresh)) {
            EXPECT_EQ(white->riseFrames, 8) << c.what;
            EXPECT_EQ(white->fallFrames, 9) << c.what;
            EXPECT_EQ(white->darken, c.id == 1023 ? 1 : 0) << c.what;
        } else {
            ASSERT_FALSE(SpawnDoubles::Log().empty());
            // Start may have logged stage-6 fades of its own, and the log is not emptied between
            // cases, so only the last entry belongs to this event.
            EXPECT_EQ(SpawnDoubles::Log().back().args.size(), 2u);
            EXPECT_EQ(SpawnDoubles::Log().back().args[0].bits, 8u) << "darkening frames";
            EXPECT_EQ(SpawnDoubles::Log().back().args[1].bits, 9u) << "recovery frames";
        }
        EXPECT_EQ(ValueOf(gs.backImage.palette), 10) << c.what << ": nothing changes before it runs";
    }
}

TEST_F(FadeTakeOver, TheStage6FadeDoesNothingUntilItsClassIsRegistered) {
    SpawnFactory::Global().Clear(SpawnSlotId::Boss6ShadowBlackFade);
    // An 'S' cannot be used here, because Start would make it from the slot just cleared.
    Start({{'W', 40}});
    StageScriptWriter script;
    script.Add(0, 1024).SetI32(0, 8).SetI32(1, 9);
    Dispatch(script);
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::System), 1u);
    // The single task left is the fade from Start, so the event added nothing and removed nothing.
    EXPECT_NE(dynamic_cast<BackWhiteFade*>(tasks().FirstInLayer(TaskLayer::System)), nullptr);
}

TEST_F(FadeTakeOver, ANewlyLoadedPaletteGoesIntoEveryRunningFadeThatKeepsItsPass) {
    Start({{'W', 40}, {'S', 50}, {'W', 60}});
    const auto copies = [&] {
        std::vector<std::string> out;
        for (Task* t = tasks().FirstInLayer(TaskLayer::System); t != nullptr && t->layer == TaskLayer::System;
             t = t->next) {
            // Start puts nothing but fades into this layer, so the cast cannot give null here.
            out.push_back(Copies(*dynamic_cast<PaletteFade*>(t)));
        }
        return out;
    };
    PaletteEntries loaded;
    Fill(loaded, 99);
    WritePaletteIntoFades(tasks(), PalettePass::Enemy, loaded);
    // Only the stage-6 fade keeps the enemy pass, so its 51 becomes 99 and the two background
    // fades stay as they were.
    EXPECT_EQ(copies(), (std::vector<std::string>{"40 - -", "50 99 52", "60 - -"}));
    Fill(loaded, 98);
    WritePaletteIntoFades(tasks(), PalettePass::BackGround, loaded);
    // Here all three fades take the 98, not just the first or the last as in the searches of a new
    // fade. The 99 written before stays, since each pass is stored separately.
    EXPECT_EQ(copies(), (std::vector<std::string>{"98 - -", "98 99 52", "98 - -"}));
}

// A white fade started during a flash takes the flash's saved colours, so
// it ends on the unflashed ones even when it outlasts the flash.
TEST_F(FadeTakeOver, AWhiteFadeStartedDuringAFlashEndsOnTheUnflashedColours) {
    ResetBackGround();
    backscene::PaintCellImage(gs.backImage);
    PaletteEntries original;
    // Must be copied before the flash starts, because the flash changes the live palette.
    std::memcpy(original, gs.backImage.palette, sizeof original);
    tasks().CreateFront<FlashEffect>(FlashEffect::kLayer, 10);
    StageScriptWriter script;
    // The white fade starts in frame 3 of a 10-frame flash and takes 10 + 30 frames, so it is
    // still running long after the flash is over.
    script.Add(3, 1022).SetI32(0, 10).SetI32(1, 30);
    RunScript(script);
    Step(4);
    // Shows that the live palette is a flashed one when the white fade starts. Had the fade saved
    // that palette, the last check would find the wrong colours.
    ASSERT_NE(std::memcmp(gs.backImage.palette, original, sizeof original), 0) << "flashing";
    // With the four frames before, this makes 64, more than the 3 + 40 or so that the white fade
    // needs to end.
    Step(60);
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::System), 1u) << "both ended";
    EXPECT_EQ(std::memcmp(gs.backImage.palette, original, sizeof original), 0);
}

class SpritesOnObjects : public BackEvents {
public:
    // The same script serves 1027 and 1028. Their first two parameters are the velocity, as the
    // position comes from the object the sprite is put on.
    static void Sprite(StageScriptWriter& script, std::int32_t id) {
        script.Add(0, id)
            .SetF32(0, 0.5f)
            .SetF32(1, -0.25f)
            .SetI32(2, 32)
            .SetI32(3, 48)
            .SetI32(4, 16)
            .SetI32(5, 8)
            .SetI32(6, 30);
    }
    // The sprites of layer 1 as "x,y" of their corners.
    std::vector<std::string> Sprites() {
        std::vector<std::string> out;
        for (Task* t = tasks().FirstInLayer(TaskLayer::BackGround); t != nullptr && t->layer == TaskLayer::BackGround;
             t = t->next) {
            if (auto* s = dynamic_cast<BackImage*>(t)) {
                EXPECT_EQ(PlaceInLayer1(s), "back");
                // The fields that do not depend on the object are checked here, so the callers
                // need to compare positions only.
                EXPECT_TRUE(s->vx == 0.5f && s->vy == -0.25f && s->srcX == 32 && s->srcY == 48 && s->w == 16 &&
                            s->h == 8 && s->life == 30);
                char text[32];
                std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(s->x), static_cast<double>(s->y));
                out.push_back(text);
            }
        }
        return out;
    }
};

// Centred on the field position: x - w / 2 - (scroll + shakeX), y - h / 2 - shakeY.
TEST_F(SpritesOnObjects, TheSpriteOnThePlayerGoesOnTheFirstPlayerOfLayer12UnlessDead) {
    struct Case {
        const char* what;
        bool decoyFirst, ship;
        PlayerState state;
        std::vector<std::string> sprites;
    };
    // The scroll is 16 after the reset. For the ship at (100, 80), x is 100 - 8 - (16 + 1) = 75
    // and y is 80 - 4 - 2 = 74. For the decoy at (80, 40) the same sums give 55 and 34.
    const Case cases[] = {
        {"on the ship", false, true, PlayerState::Normal, {"75,74"}},
        {"on a respawning ship", false, true, PlayerState::Respawn, {"75,74"}},
        {"not on a dead ship", false, true, PlayerState::Dead, {}},
        {"not without a ship", false, false, PlayerState::Normal, {}},
        {"on the decoy standing first", true, true, PlayerState::Normal, {"55,34"}},
    };
    for (const Case& c : cases) {
        ResetBackGround();
        // The two shakes differ and are not 0, so swapping the axes or leaving one out would
        // change the result.
        play().shakeX = 1;
        play().shakeY = 2;
        if (c.ship) {
            AddShip(100, 80)->state = c.state;
        }
        if (c.decoyFirst) {
            AddShip(80, 40, 1, true);
        }
        StageScriptWriter script;
        Sprite(script, 1027);
        Dispatch(script);
        EXPECT_EQ(Sprites(), c.sprites) << c.what;
    }
}

TEST_F(SpritesOnObjects, TheSpritesOnTheEnemiesGoOnEveryEnemyNotMarkedDead) {
    StageScriptWriter script;
    Sprite(script, 1028);
    Dispatch(script);
    EXPECT_TRUE(Sprites().empty()) << "no enemies";

    ResetBackGround();
    AddEnemy(40, 20, 10);
    // No pass runs before the dispatch, so this enemy is still linked in its layer and has to be
    // skipped by its mark. Otherwise a sprite at 36,26 would appear.
    AddEnemy(60, 30, 10)->Task::state = TaskState::Dead;
    AddEnemy(80, 40, 10);
    // A task in another layer, which must get no sprite although it is alive.
    tasks().CreateBack<SceneSpark>(TaskLayer::Effect, 0.0f, 0.0f);
    Dispatch(script);
    // Without a shake, the enemy at (40, 20) gives 40 - 8 - 16 = 16 and 20 - 4 = 16, and the one
    // at (80, 40) gives 56 and 36. The sprites stand in the order of their enemies.
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"16,16", "56,36"}));
}

}  // namespace
