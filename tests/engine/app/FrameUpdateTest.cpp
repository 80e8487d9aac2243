// One game frame through GameState::UpdateFrame and DrawFrame, with the
// keyboard scripted on the headless platform.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/image/DIB.h"
#include "engine/image/DIB4Expand.h"
#include "frontend/Pause.h"
#include "support/TestPlatform.h"

namespace {

// Steps GameState one frame at a time with scripted keys and checks what the update and the
// drawing leave behind. UpdateFrame reads the keyboard and then runs either a game step or a
// paused frame, while DrawFrame is a separate call that composes the 4-bit screen and three
// palettes into a 32-bit back buffer. Probe tasks in the task list count the passes they get and
// note the gameplay input byte. The tests share the GameState and platform instances, so the
// script's frame index keeps moving within a test and key presses are placed relative to it. The
// expansion tests need neither and work on images of their own.
constexpr std::uint32_t kButton4Key = DefaultKeys::Button4;
constexpr std::uint32_t kButton1Key = DefaultKeys::Button1;

// A task that counts its passes and may draw a filled rectangle.
class Probe : public Task {
public:
    // The colour is a palette index and not an RGB value. It becomes a 32-bit colour when the pass
    // is expanded, so the same index gives a different pixel on layer 2 than on layer 3.
    struct Fill {
        int x, y, w, h;
        std::uint8_t colour;
    };
    explicit Probe(std::vector<Fill> fills = {}, std::function<void()> onDraw = nullptr)
        : fills_(std::move(fills)), onDraw_(std::move(onDraw)) {}
    void Update() override {
        ++updates;
        // One byte goes in per update pass, so the size of playBytes tells how many game steps ran
        // and its contents tell what input each of them saw, live or replayed.
        playBytes.push_back(GameState::Instance().playInput.current);
    }
    void Draw() override {
        ++draws;
        // The default is an empty function, and calling an empty std::function throws, hence the
        // test.
        if (onDraw_) onDraw_();
        for (const Fill& f : fills_) {
            DIB4::FillRect(&GameState::Instance().screen, f.x, f.y, f.w, f.h, f.colour);
        }
    }
    int updates = 0;
    int draws = 0;
    std::vector<std::uint8_t> playBytes;

private:
    std::vector<Fill> fills_;
    std::function<void()> onDraw_;
};

// A stand-in for the pause task: alive, it holds the game; dead, it lets
// the next game step remove it.
class PauseStandIn : public Task {
public:
    void Update() override {}
    void Draw() override {}
};

// The parameter is a reference to an array so that sizeof gives the size of the entry; with a
// plain pointer it would give the size of the pointer and the copy would have the wrong length.
void SetEntry(std::uint8_t (&entry)[kRgbQuadBytes], std::uint32_t bgra) {
    std::memcpy(entry, &bgra, sizeof entry);
}
// Raises each of the four bytes by the index, so a colour names both its palette and its entry:
// base 0xE0201000 gives 0xE3231303 at index 3. The bases used here leave room for adding 15 to a
// byte without a carry into the next one.
void FillPalette(DIB4& image, std::uint32_t base) {
    for (int i = 0; i < DIB4::kColours; ++i) {
        SetEntry(image.palette[i], base + static_cast<std::uint32_t>(i) * 0x01010101u);
    }
}
// Reads the entry back with the same byte order SetEntry wrote, so the result can be compared
// directly with a 32-bit pixel.
std::uint32_t Entry(const DIB4& image, int index) {
    std::uint32_t v;
    std::memcpy(&v, image.palette[index], sizeof v);
    return v;
}

class FrameUpdate : public ::testing::Test {
protected:
    FrameUpdate() : platform(TestPlatform()), gs(GameState::Instance()) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            gs.UpdateFrame();
        }
    }
    // Holds a key from the next frame on (the frame index of the next read).
    void Hold(std::uint32_t key, std::uint64_t fromNow, std::uint64_t frames) {
        // With fromNow 0 the key is down at the read of the very next Step. Hold(key, 1, 3)
        // followed by Step(5) leaves the first frame without the key, has it down in the next
        // three and up again in the fifth.
        platform.Script().HoldKey(key, platform.Script().Frame() + fromNow, frames);
    }
    // Button4 pressed so that its hold counter reads 1 `fromNow` + 1 frames on.
    void PressButton4(std::uint64_t fromNow = 0) { Hold(kButton4Key, fromNow, 2); }
    // Returned by reference so that a test can set it. It goes up by one in each frame, paused
    // ones included, and its parity decides when sound requests are carried out.
    std::uint32_t& PlayTime() { return gs.config.battleReport[BattleReportCounters::PlayTime]; }
    // Null when the layer is empty and also when its first task is of another type, such as
    // PauseStandIn. A pause that is dead but not yet removed is still returned.
    Pause* PauseTask() { return dynamic_cast<Pause*>(gs.tasks.FirstInLayer(TaskLayer::Pause)); }

    // Members are initialised in the order of declaration, so the test platform is obtained before
    // GameState::Instance() is called. Keep platform above gs.
    HeadlessPlatform& platform;
    GameState& gs;
};

// ---- composition --------------------------------------------------------

class Composition : public FrameUpdate {
protected:
    void SetUp() override {
        // Small images will do, since these tests use the palettes and the probes draw straight
        // into the screen.
        for (DIB4* sheet : {&gs.enemySheet, &gs.commonSheet, &background}) {
            sheet->Create(8, 8);
        }
        FillPalette(gs.enemySheet, 0xE0201000u);
        FillPalette(gs.commonSheet, 0xC0302010u);
        FillPalette(background, 0xB0403020u);
    }
    // What a background renderer does: its image's palette into the screen.
    std::function<void()> UseBackgroundPalette() {
        // Runs inside the layer 1 draw, so the screen holds the background's colours by the time
        // the opaque pass is expanded. The lambda keeps the fixture's address, and the tasks that
        // hold it must not draw after the fixture is gone.
        return [this] { std::memcpy(gs.screen.palette, background.palette, sizeof background.palette); };
    }
    std::uint32_t At(int x, int y) const { return DIB::GetPixel(&backBuffer, x, y); }

    DIB4 background;
    DIBSection backBuffer;
};

TEST_F(Composition, ThreePassesEachWithItsPaletteAndIndexZeroTransparentAfterTheFirst) {
    // Layer 1 covers the screen with index 0 and a band of index 5; layer 2
    // draws index 3 over part of it; layer 3 index 9 overlapping both.
    gs.tasks.CreateBack<Probe>(1, std::vector<Probe::Fill>{{0, 40, 160, 20, 5}}, UseBackgroundPalette());
    gs.tasks.CreateBack<Probe>(2, std::vector<Probe::Fill>{{10, 30, 40, 40, 3}});
    gs.tasks.CreateBack<Probe>(3, std::vector<Probe::Fill>{{30, 50, 40, 40, 9}});
    // A colour that is in none of the palettes, so a pixel the frame failed to paint would show
    // up.
    DIB::FillRect(&backBuffer, 0, 0, 160, 144, 0xDEADBEEFu);
    gs.DrawFrame(backBuffer);

    EXPECT_EQ(At(0, 0), Entry(background, 0)) << "index 0 of the opaque pass is painted";
    EXPECT_EQ(At(159, 143), Entry(background, 0));
    EXPECT_EQ(At(100, 45), Entry(background, 5));
    EXPECT_EQ(At(10, 30), Entry(gs.enemySheet, 3));
    // The corners pin the edges: layer 2 covers x 10 to 49 and y 30 to 69, layer 3 x 30 to 69 and
    // y 50 to 89. So 49,49 is the last column of layer 2 just above layer 3, 30,50 lies in both
    // and goes to layer 3, and 70,89 is one column past it.
    EXPECT_EQ(At(49, 49), Entry(gs.enemySheet, 3));
    EXPECT_EQ(At(30, 50), Entry(gs.commonSheet, 9));
    EXPECT_EQ(At(69, 89), Entry(gs.commonSheet, 9));
    EXPECT_EQ(At(70, 89), Entry(background, 0));
    EXPECT_EQ(At(50, 45), Entry(background, 5)) << "layer 2 left it to the background";
    // The exact 32-bit values, reserved byte included.
    EXPECT_EQ(At(0, 0), 0xB0403020u);
    EXPECT_EQ(At(10, 30), 0xE3231303u);
    EXPECT_EQ(At(30, 50), 0xC9392919u);
    // The screen now holds the common sheet's palette.
    EXPECT_EQ(Entry(gs.screen, 0), Entry(gs.commonSheet, 0));
}

TEST_F(Composition, WithNothingOnLayerOneTheScreensLastPaletteEntryZeroFillsTheFrame) {
    DIB::FillRect(&backBuffer, 0, 0, 160, 144, 0xDEADBEEFu);
    gs.DrawFrame(backBuffer);
    // The first frame ever: the screen's palette is still all zero.
    for (int y = 0; y < 144; y += 13) {
        for (int x = 0; x < 160; x += 7) {
            ASSERT_EQ(At(x, y), 0u) << x << "," << y;
        }
    }
    // Layer 2 does not touch the screen's palette before the opaque pass, so that pass still uses
    // what the frame before ended with.
    gs.tasks.CreateBack<Probe>(2, std::vector<Probe::Fill>{{0, 0, 4, 4, 6}});
    gs.DrawFrame(backBuffer);
    // Now the common sheet's entry 0, left there by the previous frame.
    EXPECT_EQ(At(159, 143), Entry(gs.commonSheet, 0));
    EXPECT_EQ(At(80, 70), 0xC0302010u);
    EXPECT_EQ(At(3, 3), Entry(gs.enemySheet, 6));
}

TEST_F(Composition, DrawsLiveAndSuspendedTasksOfLayersOneToSixteenOnly) {
    std::vector<Probe*> probes;
    for (int layer : {0, 1, 2, 3, 15, 16, 17, 63}) {
        probes.push_back(gs.tasks.CreateBack<Probe>(layer));
    }
    Probe* suspended = gs.tasks.CreateBack<Probe>(5);
    suspended->state = TaskState::Suspended;
    Probe* updateOnly = gs.tasks.CreateBack<Probe>(5);
    updateOnly->state = TaskState::UpdateOnly;
    Probe* dead = gs.tasks.CreateBack<Probe>(5);
    dead->state = TaskState::Dead;
    gs.DrawFrame(backBuffer);
    // In the order of the layers above: 0, 17 and 63 lie outside the drawn range, while 1 and 16
    // are its two ends.
    const int expected[] = {0, 1, 1, 1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i]->draws, expected[i]) << "layer " << probes[i]->layer;
    }
    EXPECT_EQ(suspended->draws, 1);
    EXPECT_EQ(updateOnly->draws, 0);
    EXPECT_EQ(dead->draws, 0);
}

// ---- the expansions -----------------------------------------------------

TEST(Expansion, PixelsAreTheirPaletteEntriesWithRowsBottomUpAndOddWidths) {
    DIB4 src;
    // With an odd width a 4-bit row ends in the middle of a byte, which an expansion working on
    // pairs of pixels has to handle apart.
    ASSERT_TRUE(src.Create(7, 5));
    FillPalette(src, 0x80402010u);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The indexes run from 0 at 0,0 to 14 at 6,4 (6 + 2 * 4), and neighbours differ both
            // ways, so a swapped pixel pair or a shifted row is noticed. Index 0 occurs at 0,0
            // alone, which makes that the one transparent pixel.
            DIB4::SetPixel(&src, x, y, static_cast<std::uint8_t>((x + 2 * y) % 16));
        }
    }
    DIB opaque, clear;
    ASSERT_TRUE(opaque.Create(7, 5));
    ASSERT_TRUE(clear.Create(7, 5));
    DIB::FillRect(&clear, 0, 0, 7, 5, 0x12345678u);
    ASSERT_TRUE(ExpandDIB4ToDIB(&src, &opaque, 7, 5));
    ASSERT_TRUE(ExpandDIB4ToDIBTransparent(&src, &clear, 7, 5));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int index = (x + 2 * y) % 16;
            // Row y of the picture is memory row (height - 1 - y).
            EXPECT_EQ(opaque.Pixels()[(4 - y) * 7 + x], Entry(src, index)) << x << "," << y;
            EXPECT_EQ(DIB::GetPixel(&clear, x, y), index == 0 ? 0x12345678u : Entry(src, index))
                << x << "," << y;
        }
    }
}

TEST(Expansion, ClipsToBothImagesAndRefusesEmptyOnes) {
    DIB4 src;
    ASSERT_TRUE(src.Create(10, 10));
    FillPalette(src, 0x01010101u);
    DIB4::FillRect(&src, 0, 0, 10, 10, 4);
    DIB small;
    ASSERT_TRUE(small.Create(6, 3));
    // The area expanded is the smallest of the size asked for, the source and the target: here 6
    // by 3 out of 160 by 144, 10 by 10 and 6 by 3. The transparent call below is limited to 10 by
    // 10 by its source.
    EXPECT_TRUE(ExpandDIB4ToDIB(&src, &small, 160, 144)) << "clipped to the smaller image";
    EXPECT_EQ(DIB::GetPixel(&small, 5, 2), Entry(src, 4));
    DIB big;
    ASSERT_TRUE(big.Create(20, 20));
    EXPECT_TRUE(ExpandDIB4ToDIBTransparent(&src, &big, 20, 20));
    EXPECT_EQ(DIB::GetPixel(&big, 9, 9), Entry(src, 4));
    EXPECT_EQ(DIB::GetPixel(&big, 10, 9), 0u) << "outside the source";

    // Never created, so they have no pixels. A missing image, a null pointer and a zero or
    // negative size are all answered with false.
    DIB4 none;
    DIB nowhere;
    EXPECT_FALSE(ExpandDIB4ToDIB(&none, &big, 20, 20));
    EXPECT_FALSE(ExpandDIB4ToDIB(&src, &nowhere, 20, 20));
    EXPECT_FALSE(ExpandDIB4ToDIBTransparent(&src, &big, 0, 20));
    EXPECT_FALSE(ExpandDIB4ToDIBTransparent(&src, &big, 20, -3));
    EXPECT_FALSE(ExpandDIB4ToDIB(nullptr, &big, 20, 20));
}

// ---- the pause ------------------------------------------------------------

TEST_F(FrameUpdate, Button4WithTheLockOpenSuspendsAllCreatesPauseAndRequestsItsSound) {
    gs.play.pauseLock = 0;
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Effect);
    Probe* dead = gs.tasks.CreateBack<Probe>(TaskLayer::Enemy);
    // The first game step's update pass removes a dead task, so this pointer must not be used
    // after the Step below.
    dead->state = TaskState::Dead;
    Step(3);
    ASSERT_EQ(probe->updates, 3);
    ASSERT_EQ(gs.play.stageFrames, 3u);
    // The held frame makes it 11 and the frame that opens the pause 12, so the request is still
    // there to be checked. The next frame makes it 13 and serves it.
    PlayTime() = 10;  // the entry frame's play time is even: the request waits
    PressButton4();
    Step();  // held, counter 0
    EXPECT_EQ(PauseTask(), nullptr);
    Step();  // counter 1: the pause opens instead of a game step
    ASSERT_NE(PauseTask(), nullptr);
    EXPECT_EQ(gs.tasks.CountInLayer(TaskLayer::Pause), 1u);
    EXPECT_EQ(probe->state, TaskState::Suspended);
    // Three steps at the start and the one with the hold counter at 0; the opening frame adds
    // none.
    EXPECT_EQ(probe->updates, 4) << "no update pass in the frame that opens the pause";
    EXPECT_EQ(gs.play.stageFrames, 4u);
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Pause].request, SoundRequest::Play);
    Pause* pause = PauseTask();
    EXPECT_EQ(pause->frames, 0);
    EXPECT_EQ(pause->cursor, 0);
    EXPECT_EQ(pause->highlight, 0.0f);
    EXPECT_EQ(pause->open, 0.0f);
    EXPECT_EQ(pause->closing, 0);

    Step(20);
    EXPECT_EQ(probe->updates, 4);
    EXPECT_EQ(gs.play.stageFrames, 4u) << "the stage clock stands while paused";
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Pause].request, SoundRequest::None) << "served next frame";
    DIBSection backBuffer;
    gs.DrawFrame(backBuffer);
    EXPECT_EQ(probe->draws, 1) << "suspended tasks are still drawn";
}

TEST_F(FrameUpdate, ALiveTaskOnLayerSixteenHoldsTheGameUntilItDiesAlone) {
    gs.play.pauseLock = 0;
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Effect);
    PauseStandIn* gate = gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause);
    Step(5);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(gs.play.stageFrames, 0u);

    // Dead and alone: the game step runs and its update pass removes it.
    gate->state = TaskState::Dead;
    Step();
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(gs.tasks.CountInLayer(TaskLayer::Pause), 0u);
    Step(3);
    EXPECT_EQ(probe->updates, 4);

    // A dead first task with another one behind it still holds the game.
    gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause)->state = TaskState::Dead;
    gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause);
    Step(3);
    EXPECT_EQ(probe->updates, 4);
    // The dead one is still counted, because removing it is the work of the update pass, which the
    // live task behind it holds back.
    EXPECT_EQ(gs.tasks.CountInLayer(TaskLayer::Pause), 2u);
}

TEST_F(FrameUpdate, TheLockAt255HoldsAndOnlyOneToOneHundredTwentySevenCountDown) {
    // The press covers the first two of the 200 frames, so its counter passes 1 while the lock is
    // at 255.
    PressButton4();
    gs.play.pauseLock = 255;
    Step(200);
    EXPECT_EQ(gs.play.pauseLock, 255);
    EXPECT_EQ(PauseTask(), nullptr) << "Button4 with the lock at 255 does nothing";

    struct Case {
        std::uint8_t start;
        int frames;
        std::uint8_t after;
    };
    // Covers both ends of the range that counts down, 1 and 127, and the first value that stands
    // still, 128. Starting from 4, nine frames end at 0 and do not wrap round to 255. Button4 has
    // long been released, so a lock at 0 opens no pause here and the game steps go on.
    for (const Case c : {Case{4, 1, 3}, Case{4, 4, 0}, Case{4, 9, 0}, Case{127, 1, 126},
                         Case{127, 127, 0}, Case{128, 50, 128}, Case{200, 10, 200}, Case{1, 1, 0}}) {
        gs.play.pauseLock = c.start;
        Step(c.frames);
        EXPECT_EQ(gs.play.pauseLock, c.after) << int(c.start) << " after " << c.frames;
    }
}

TEST_F(FrameUpdate, ButtonFourDuringTheCountDownOpensNoPauseUntilTheLockIsZero) {
    gs.play.pauseLock = 3;
    PressButton4();  // counter 1 on the second frame, lock 2 by then
    Step(2);
    EXPECT_EQ(PauseTask(), nullptr);
    // Takes the lock from 1 to 0, where it stays. The press is over by then, and the missed one
    // does not open a pause later: it takes a new press.
    Step(3);
    ASSERT_EQ(gs.play.pauseLock, 0);
    PressButton4();
    Step(2);
    EXPECT_NE(PauseTask(), nullptr);
}

TEST_F(FrameUpdate, ThePauseResumesOnButtonFourAndLocksPausingForFourFrames) {
    gs.play.pauseLock = 0;
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Effect);
    PressButton4();
    Step(2);
    ASSERT_NE(PauseTask(), nullptr);
    DIBSection backBuffer;
    // Button4 comes up during these frames, so that the next press starts its hold counter again
    // from 0.
    Step(3);
    gs.DrawFrame(backBuffer);
    PressButton4(0);  // released since: a fresh press
    for (int i = 0; i < 2; ++i) {
        Step();
        gs.DrawFrame(backBuffer);  // the pause reads its input in Draw
    }
    EXPECT_EQ(probe->state, TaskState::Running);
    // Closing happened in Draw, after the update, so the pause is dead but still in its layer
    // until the next game step.
    ASSERT_EQ(gs.tasks.CountInLayer(TaskLayer::Pause), 1u);
    EXPECT_EQ(gs.tasks.FirstInLayer(TaskLayer::Pause)->state, TaskState::Dead);
    EXPECT_EQ(gs.play.pauseLock, 4);
    const int before = probe->updates;
    Step();
    EXPECT_EQ(probe->updates, before + 1);
    EXPECT_EQ(gs.tasks.CountInLayer(TaskLayer::Pause), 0u);
    // The first game step after the pause already counts the lock down from 4.
    EXPECT_EQ(gs.play.pauseLock, 3);
}

TEST_F(FrameUpdate, ThePauseStaysOpenThroughTheDrawOfTheFrameThatOpenedIt) {
    // The main loop draws every frame it updates: the press that opened
    // the pause is still at 1 then.
    gs.play.pauseLock = 0;
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Effect);
    DIBSection backBuffer;
    PressButton4();
    // The second pass opens the pause and draws it with the counter still at 1. A pause that took
    // this press for its own would close at once and set the probe running again.
    for (int i = 0; i < 4; ++i) {
        Step();
        gs.DrawFrame(backBuffer);
    }
    ASSERT_NE(PauseTask(), nullptr);
    EXPECT_EQ(PauseTask()->state, TaskState::Running);
    EXPECT_EQ(probe->state, TaskState::Suspended);
}

// ---- every frame ----------------------------------------------------------

TEST_F(FrameUpdate, ScrollEasesAQuarterOfTheWayEveryFrameAlsoWhilePaused) {
    gs.play.scroll = 0.0f;
    gs.play.scrollTarget = 32.0f;
    // A quarter of the remaining distance is added in each frame: 0 + 32 / 4 = 8, 8 + 24 / 4 = 14,
    // 14 + 18 / 4 = 18.5. These values are exact in binary, so they can be compared with
    // EXPECT_EQ.
    const float expected[] = {8.0f, 14.0f, 18.5f, 21.875f, 24.40625f};
    for (float e : expected) {
        Step();
        EXPECT_EQ(gs.play.scroll, e);
    }
    gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause);
    gs.play.scrollTarget = 0.0f;
    Step();
    EXPECT_EQ(gs.play.scroll, 24.40625f * 0.75f);
}

TEST_F(FrameUpdate, SoundRequestsAreCarriedOutOnTheFramesThePlayTimeBecomesOdd) {
    PlayTime() = 0;
    PlaySE(SoundEffectId::Shot);
    // The play time goes up before the requests are looked at, so 0 counts as 1 in this step and
    // the sound is served at once.
    Step();  // play time 1
    EXPECT_EQ(PlayTime(), 1u);
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Shot].request, SoundRequest::None);
    PlaySE(SoundEffectId::Shot);
    Step();  // 2: waits
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Shot].request, SoundRequest::Play);
    Step();  // 3
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Shot].request, SoundRequest::None);

    // While paused the pass still runs: a request made on an even frame is
    // carried out on the next.
    gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause);
    Step();  // 4
    PlaySE(SoundEffectId::Medal);
    Step();  // 5
    EXPECT_EQ(gs.soundEffects[SoundEffectId::Medal].request, SoundRequest::None);
    EXPECT_EQ(PlayTime(), 5u);
}

TEST_F(FrameUpdate, TheOccupancyGridIsClearedByEveryGameStepOnly) {
    gs.occupancy.cells[3][4] = 7;
    Step();
    EXPECT_EQ(gs.occupancy.cells[3][4], 0);
    gs.occupancy.scaleX = 0.5f;
    // From here the frames are paused ones, so the values set around this line must come through
    // the Step unchanged.
    gs.tasks.CreateBack<PauseStandIn>(TaskLayer::Pause);
    gs.occupancy.cells[3][4] = 7;
    Step();
    EXPECT_EQ(gs.occupancy.cells[3][4], 7) << "no game step while paused";
    EXPECT_EQ(gs.occupancy.scaleX, 0.5f);
}

// ---- recording and playback -------------------------------------------------

TEST_F(FrameUpdate, RecordingKeepsEveryGameStepsByteAndNothingOfPausedFrames) {
    gs.replayMode = ReplayMode::Record;
    gs.play.pauseLock = 0;
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Player);
    Hold(kButton1Key, 1, 3);   // frames 1 to 3
    Hold(VirtualKey::Left, 2, 1);
    Step(5);
    // Frame by frame: nothing, Button1 (0x10), Button1 with Left (0x18), Button1, nothing.
    const std::vector<std::uint8_t> live = {0x00, 0x10, 0x18, 0x10, 0x00};
    EXPECT_EQ(gs.replayInput, live);
    EXPECT_EQ(probe->playBytes, live);
    EXPECT_EQ(gs.replayRecorder.index, 5);

    PressButton4();
    Step(2);  // the second frame opens the pause
    ASSERT_NE(PauseTask(), nullptr);
    ASSERT_EQ(gs.replayInput.size(), 6u) << "the frame before the pause was a game step";
    EXPECT_EQ(gs.replayInput.back(), InputBits::Button4);
    // A key held during the pause would show up in the recording if paused frames were recorded.
    Hold(kButton1Key, 0, 10);
    Step(10);
    EXPECT_EQ(gs.replayInput.size(), 6u) << "paused frames record nothing";
    EXPECT_EQ(gs.replayRecorder.index, 6);
}

TEST_F(FrameUpdate, PlaybackFeedsOnlyTheGameplayFilterAndPausedFramesConsumeNothing) {
    gs.replayMode = ReplayMode::Play;
    gs.play.pauseLock = 0;
    // The recording holds Button4 throughout: it must not pause.
    gs.replayInput = {0x81, 0x82, 0x84, 0x88, 0x90, 0xA0, 0xC0, 0x81, 0x82};
    Probe* probe = gs.tasks.CreateBack<Probe>(TaskLayer::Player);
    // The live key differs from the recorded bytes, so the checks can tell which source each
    // filter was fed from.
    Hold(kButton1Key, 0, 3);
    Step(3);
    EXPECT_EQ(probe->playBytes, (std::vector<std::uint8_t>{0x81, 0x82, 0x84}));
    EXPECT_EQ(gs.systemInput.current, InputBits::Button1) << "menus read the live byte";
    // The recorded button is held for three steps and its counter reads 0, 1, 2. It passes 1
    // without opening a pause, because the pause listens to the live input.
    EXPECT_EQ(gs.playInput.counters[InputCounter::Button4], 2u);
    EXPECT_EQ(PauseTask(), nullptr);

    // The live Button4 pauses; while paused the replay does not move.
    PressButton4();
    Step(2);
    ASSERT_NE(PauseTask(), nullptr);
    // The first of the two frames was a game step and used up 0x88, the fourth byte; the second
    // opened the pause and used none.
    EXPECT_EQ(gs.replayPlayer.index, 4);
    Step(6);
    EXPECT_EQ(gs.replayPlayer.index, 4);
    EXPECT_EQ(probe->playBytes.size(), 4u);
    EXPECT_EQ(probe->playBytes.back(), 0x88);

    // Past the end of the recording the live byte drives the game.
    gs.tasks.FirstInLayer(TaskLayer::Pause)->state = TaskState::Dead;
    // Killing the pause by hand skips its own closing, which would have set the suspended probe
    // running again.
    gs.tasks.ResumeAll();
    // Uses up the last five of the nine bytes, 0x90 to 0x82. The step after the Hold finds nothing
    // left, so the tenth byte is the live Button1.
    Step(5);
    Hold(kButton1Key, 0, 1);
    Step();
    EXPECT_EQ(probe->playBytes.size(), 10u);
    EXPECT_EQ(probe->playBytes[8], 0x82);
    EXPECT_EQ(probe->playBytes[9], InputBits::Button1);
}

}  // namespace
