// The continue offer and the game over as the ship hands the game to them
// after its last life, stepped through GameState::UpdateFrame.
#include <gtest/gtest.h>

#include "frontend/Continue.h"
#include "frontend/GameOver.h"
#include "frontend/TitleScreenInit.h"
#include "play/PlaySceneFixture.h"

namespace {

class GameEnd : public PlaySceneFixture {};

TEST_F(GameEnd, TheContinueOfferLocksThePauseAndForNowHandsOverToTheGameOver) {
    // Cleared first, so the 255 seen before any step can only come from creating the offer.
    play().pauseLock = 0;
    Continue* offer = tasks().CreateFront<Continue>(Continue::kLayer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(play().pauseLock, 255);
    // Leaves space for zero objects of that size, so the offer can't create its successor.
    LeaveRoomFor(sizeof(GameOver), 0);
    Step(2);
    EXPECT_EQ(offer->state, TaskState::Running) << "it waits for room";
    EXPECT_EQ(CountOf<GameOver>(GameOver::kLayer), 0);
    GiveRoomBack();
    Step();
    EXPECT_EQ(CountOf<GameOver>(GameOver::kLayer), 1);
    EXPECT_EQ(offer->state, TaskState::Dead);
    // The lock outlives the offer, so the game can't be paused during the game over either.
    EXPECT_EQ(play().pauseLock, 255);
}

TEST_F(GameEnd, TheGameOverGoesBackToTheTitleAfter180Frames) {
    GameOver* end = tasks().CreateFront<GameOver>(GameOver::kLayer);
    // Any value other than 255 will do, so that the last check proves a reset.
    play().level = 2;
    Step(179);
    EXPECT_EQ(CountOf<TitleScreenInit>(TitleScreenInit::kLayer), 0);
    EXPECT_EQ(end->frame, 179);
    LeaveRoomFor(sizeof(TitleScreenInit), 0);
    // This is the 180th frame: the time is up, but without room the task must stay alive, or
    // nothing would lead back to the title.
    Step();
    EXPECT_EQ(end->state, TaskState::Running) << "no room: the next frame tries again";
    GiveRoomBack();
    Step();
    EXPECT_EQ(end->state, TaskState::Dead);
    const TitleScreenInit* title = FirstOf<TitleScreenInit>(TitleScreenInit::kLayer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, tasks().FirstInLayer(TaskLayer::System)) << "at the front of layer 0";
    EXPECT_EQ(title->cursor, 0);
    EXPECT_EQ(title->reload, 1);
    EXPECT_EQ(play().level, 255) << "the reload resets the game";
}

}  // namespace
