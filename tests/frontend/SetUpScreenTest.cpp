// The set-up pattern of the screens and the title's set-up task, on a real
// data pack.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameState.h"
#include "frontend/SetUpScreen.h"
#include "frontend/TitleScreen.h"
#include "frontend/TitleScreenInit.h"
#include "stage/BackGroundUpdater.h"
#include "stage/StageControlUpdater.h"
#include "stage/StageScriptWriter.h"
#include "support/PackBitmap.h"
#include "support/TempPack.h"

namespace {

// Does nothing in a frame, so any change of its state comes from the code under test.
class Other : public Task {
public:
    void Update() override {}
    void Draw() override {}
};

// A screen that notes what it was made with.
class ProbeScreen : public Task {
public:
    static constexpr int kLayer = TaskLayer::Ui;
    explicit ProbeScreen(int value) : value(value) {}
    void Update() override {}
    void Draw() override {}
    int value;
};

// gs refers to the one shared GameState, not a copy, so the tests and the code under test see the
// same tasks, script and play state.
class SetUp : public ::testing::Test {
protected:
    // A script of `events` records, so that scripts can be told apart.
    static std::vector<std::uint8_t> Script(int events) {
        // The records fall on frames 0, 10, 20 and so on; tests recognise a script by the size of
        // its event list.
        StageScriptWriter script;
        for (int i = 0; i < events; ++i) script.Add(i * 10, 2007).SetI32(0, 1);
        return script.Bytes();
    }
    static std::vector<std::uint8_t> Bitmap(int width, std::uint8_t tag) {
        DIB4 image;
        image.Create(width, 4);
        image.palette[0][0] = tag;
        return PackBitmapBytes(image);
    }
    // Has to run before a TitleScreenInit is created, since its constructor already reads the
    // pack.
    void OpenPack() {
        pack.Add(u"title.bmp", Bitmap(24, 0x5A));
        pack.Add(u"title.bin", Script(3));
        ASSERT_TRUE(pack.Open(gs.dataPack));
    }
    template <class T>
    int Count() const {
        // Dead tasks stay linked in the list for a while, so they are skipped here; CountInLayer
        // does count them.
        int n = 0;
        for (Task* t = gs.tasks.FirstTaskFrom(0); t != nullptr && t != gs.tasks.Tail(); t = t->next) {
            if (dynamic_cast<T*>(t) != nullptr && t->state != TaskState::Dead) ++n;
        }
        return n;
    }

    GameState& gs = GameState::Instance();
    TempPack pack;
};

TEST_F(SetUp, BackGroundTasksAreMadeWhenMissingAndKeptWhenRunning) {
    KeepBackGroundTasks(gs.tasks);
    EXPECT_EQ(Count<BackGroundUpdater>(), 1);
    EXPECT_EQ(Count<StageControlUpdater>(), 1);
    Task* runner = gs.tasks.FirstInLayer(BackGroundUpdater::kLayer);
    EXPECT_NE(dynamic_cast<BackGroundUpdater*>(runner), nullptr);
    EXPECT_NE(dynamic_cast<StageControlUpdater*>(gs.tasks.FirstInLayer(0)), nullptr);

    KeepBackGroundTasks(gs.tasks);
    EXPECT_EQ(gs.tasks.CountInLayer(1), 1u);
    EXPECT_EQ(gs.tasks.CountInLayer(0), 1u);
    EXPECT_EQ(gs.tasks.FirstInLayer(1), runner) << "the running one is kept";

    // Dead ones are replaced by new ones in front of them.
    gs.tasks.KillAll();
    // KillAll only marks the tasks, so layer 1 now holds the dead runner and its replacement:
    // CountInLayer gives 2 where Count gives 1. The new one must be in front, or FirstInLayer
    // would still find the dead one.
    KeepBackGroundTasks(gs.tasks);
    EXPECT_EQ(Count<BackGroundUpdater>(), 1);
    EXPECT_EQ(Count<StageControlUpdater>(), 1);
    EXPECT_EQ(gs.tasks.CountInLayer(1), 2u);
    EXPECT_NE(gs.tasks.FirstInLayer(1), runner);
    EXPECT_EQ(gs.tasks.FirstInLayer(1)->state, TaskState::Running);
}

TEST_F(SetUp, TheSetUpFrameKeepsTheBackGroundMakesTheScreenAndDies) {
    Other* setUp = gs.tasks.CreateFront<Other>(0);
    Other* bystander = gs.tasks.CreateBack<Other>(TaskLayer::Effect);
    // With SetUpKill::None only the calling task dies, and the 7 is passed on to the screen's
    // constructor.
    ProbeScreen* screen = SetUpScreen<ProbeScreen>(*setUp, SetUpKill::None, 7);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->value, 7);
    EXPECT_EQ(gs.tasks.FirstInLayer(TaskLayer::Ui), screen);
    EXPECT_EQ(setUp->state, TaskState::Dead);
    EXPECT_EQ(bystander->state, TaskState::Running);
    EXPECT_EQ(Count<BackGroundUpdater>(), 1);

    Other* next = gs.tasks.CreateFront<Other>(0);
    // The kill has to come before the background tasks and the screen are made, or it would take
    // them too; the counts of 1 below depend on that order.
    SetUpScreen<ProbeScreen>(*next, SetUpKill::AllTasks, 8);
    EXPECT_EQ(bystander->state, TaskState::Dead);
    EXPECT_EQ(screen->state, TaskState::Dead);
    EXPECT_EQ(Count<ProbeScreen>(), 1);
    EXPECT_EQ(Count<BackGroundUpdater>(), 1) << "made anew after the kill";
    EXPECT_EQ(Count<StageControlUpdater>(), 1);
}

TEST_F(SetUp, TitleSetUpWithReloadLoadsImageAndScriptAndResetsThePlayState) {
    OpenPack();
    gs.play.level = 2;
    gs.play.pauseLock = 0;
    gs.play.demoRotation = 1;
    gs.stageControl.currentFrame = 55;
    // The checks up to the demo rotation run before any UpdateAll, so the constructor alone has to
    // do the loading and the reset. The 3 is the cursor and the 1 asks for the reload.
    TitleScreenInit* init = gs.tasks.CreateFront<TitleScreenInit>(0, 3, std::uint8_t{1});
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->cursor, 3);
    EXPECT_EQ(gs.backImage.Width(), 24);
    EXPECT_EQ(gs.backImage.palette[0][0], 0x5A);
    EXPECT_EQ(gs.stageControl.events.size(), 3u);
    EXPECT_EQ(gs.stageControl.currentFrame, 0);
    EXPECT_EQ(gs.play.level, 255);
    EXPECT_EQ(gs.play.pauseLock, 255);
    EXPECT_EQ(gs.play.demoRotation, 1) << "the demo rotation outlives resets";

    // Its Update in the next frame kills everything and builds the title.
    Other* old = gs.tasks.CreateBack<Other>(TaskLayer::Ui);
    // Creating the title takes this frame, and the script counter is not advanced by the new
    // runner until the next UpdateAll. That second call also clears the dead tasks out of the
    // list, which brings the total to three.
    gs.tasks.UpdateAll();
    EXPECT_EQ(init->state, TaskState::Dead);
    EXPECT_EQ(old->state, TaskState::Dead);
    auto* title = dynamic_cast<TitleScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->cursor, 3);
    EXPECT_EQ(title->decideTimer, 0);
    EXPECT_EQ(title->idleFrames, 0);
    EXPECT_EQ(Count<BackGroundUpdater>(), 1);
    EXPECT_EQ(Count<StageControlUpdater>(), 1);
    gs.tasks.UpdateAll();
    EXPECT_EQ(gs.tasks.TotalCount(), 3u) << "the title and the two background tasks";
    EXPECT_EQ(gs.stageControl.currentFrame, 1) << "the new script runner runs from the next frame";
}

TEST_F(SetUp, TitleSetUpWithoutReloadKeepsScriptAndPlayState) {
    OpenPack();
    // This is the same script that a reload would fetch, so its length could not give a reload
    // away. The frame counter can: it would go from 40 back to 0.
    gs.stageControl.LoadEvents(&gs.dataPack, u"title.bin");
    gs.stageControl.currentFrame = 40;
    gs.play.level = 1;
    gs.tasks.CreateFront<TitleScreenInit>(0, 4, std::uint8_t{0});
    EXPECT_EQ(gs.backImage.Width(), 24) << "the image is loaded in any case";
    EXPECT_EQ(gs.stageControl.currentFrame, 40);
    EXPECT_EQ(gs.play.level, 1);
}

TEST_F(SetUp, AMissingImageOrScriptLeavesThePreviousOnesInPlace) {
    // The pack opens but holds neither title.bmp nor title.bin. The width of 40 and the five
    // events therefore mark what was there before, and the title must still come up.
    pack.Add(u"other.bin", Script(5));
    ASSERT_TRUE(pack.Open(gs.dataPack));
    gs.stageControl.LoadEvents(&gs.dataPack, u"other.bin");
    gs.backImage.Create(40, 8);
    gs.tasks.CreateFront<TitleScreenInit>(0, 0, std::uint8_t{1});
    EXPECT_EQ(gs.backImage.Width(), 40);
    EXPECT_EQ(gs.stageControl.events.size(), 5u);
    gs.tasks.UpdateAll();
    EXPECT_NE(dynamic_cast<TitleScreen*>(gs.tasks.FirstInLayer(TaskLayer::Ui)), nullptr);
}

}  // namespace
