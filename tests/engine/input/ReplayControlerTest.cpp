/*
 * Drives the recorder and the player by hand, one Step per frame, with the replay data held by the
 * caller. The recorder appends the live byte and leaves it alone; the player overwrites it from
 * the data until that runs out. Each keeps its own index, so playing a recording needs a fresh
 * player but the same vector.
 */
#include "engine/input/ReplayControler.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

TEST(ReplayRecorder, AppendsEveryByteUnchangedAndIndexIsTheCount) {
    ReplayRecorder recorder;
    std::vector<std::uint8_t> data;
    for (std::uint8_t b : {0x10, 0x00, 0x81}) {
        std::uint8_t byte = b;
        recorder.Step(data, byte);
        EXPECT_EQ(byte, b);
        EXPECT_EQ(recorder.index, static_cast<std::int32_t>(data.size()));
    }
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x10, 0x00, 0x81}));
}

TEST(ReplayPlayer, ReplacesWhileDataLastsThenTheLiveByteDrives) {
    std::vector<std::uint8_t> data = {0x01, 0x02, 0x03};
    ReplayPlayer player;
    std::vector<std::uint8_t> seen;
    for (int frame = 0; frame < 5; ++frame) {
        std::uint8_t live = 0x80;
        player.Step(data, live);
        seen.push_back(live);
    }
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x80, 0x80}));
    // The index counts frames, not bytes read, so it runs on past the three bytes.
    EXPECT_EQ(player.index, 5);
    EXPECT_EQ(data.size(), 3u) << "playing never changes the data";

    // A negative index passes the live byte and still moves on.
    player.index = -2;
    std::uint8_t live = 0x40;
    player.Step(data, live);
    EXPECT_EQ(live, 0x40);
    EXPECT_EQ(player.index, -1);
    // Empty data: every byte is live.
    std::vector<std::uint8_t> none;
    ReplayPlayer fresh;
    fresh.Step(none, live);
    EXPECT_EQ(live, 0x40);
    EXPECT_EQ(fresh.index, 1);
    // The index does not overflow at its end.
    fresh.index = INT_MAX;
    fresh.Step(none, live);
    EXPECT_EQ(fresh.index, INT_MAX);
}

TEST(ReplayControler, RecordedBytesPlayBackThroughTheBase) {
    std::vector<std::uint8_t> data;
    std::unique_ptr<ReplayControler> recorder = std::make_unique<ReplayRecorder>();
    const std::uint8_t live[] = {0x11, 0x22, 0x33, 0x44};
    for (std::uint8_t b : live) {
        std::uint8_t byte = b;
        recorder->Step(data, byte);
    }
    std::unique_ptr<ReplayControler> player = std::make_unique<ReplayPlayer>();
    for (std::uint8_t b : live) {
        // Zero is not among the recorded bytes, so a match can only come from the data.
        std::uint8_t byte = 0;
        player->Step(data, byte);
        EXPECT_EQ(byte, b);
    }
    // The numeric values are pinned, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(ReplayMode::None), 0);
    EXPECT_EQ(static_cast<int>(ReplayMode::Play), 1);
    EXPECT_EQ(static_cast<int>(ReplayMode::Record), 2);
}

}  // namespace
