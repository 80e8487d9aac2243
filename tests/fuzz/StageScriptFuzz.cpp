// Runs any bytes as a stage script for 300 frames through the game's frame
// update, as a stage would, with a recording double in every spawn slot: the
// spawn events read every parameter, find carriers and branches, and run the
// task pool dry when a script spawns in a loop. The background runs too and
// is drawn every frame from a background image, so that the view, its
// camera, the renderer and the background tasks meet whatever the script
// gives them.
#include <cstdint>

#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"
#include "fuzz/FuzzInput.h"
#include "stage/BackGroundUpdater.h"
#include "stage/SpawnFactory.h"
#include "stage/StageControlUpdater.h"
#include "support/TestPlatform.h"
#include "support/play/SpawnDoubles.h"

namespace {

constexpr int kFrames = 300;
constexpr const char16_t* kEntry = u"stage1n.bin";

// Every task the doubles made that is still linked lies on a layer the
// spawn events put objects on, and there are no more of them than were made.
void CheckRecordedTasks(const TaskManager& tasks) {
    std::uint32_t counted = 0;
    std::size_t recorded = 0;
    for (int layer = 0; layer < TaskManager::kLayers; ++layer) {
        counted += tasks.CountInLayer(layer);
        for (const Task* t = tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            SpawnSlotId slot{};
            if (RecordedSlot(t, slot)) {
                FUZZ_CHECK(layer == TaskLayer::Enemy || layer == TaskLayer::Effect || layer == TaskLayer::Marker ||
                           layer == TaskLayer::System);
                ++recorded;
            }
        }
    }
    FUZZ_CHECK(counted == tasks.TotalCount());
    FUZZ_CHECK(recorded <= SpawnDoubles::Log().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestPlatform();  // before the game state, which it must outlive
    static FuzzInputFile packFile("script.pck");
    GameState& game = GameState::Instance();
    static const bool installed = [&] {
        SpawnDoubles::Install(SpawnFactory::Global());
        // Every pixel its own colour, so every copy has something to draw.
        game.backImage.Create(256, 288);
        for (int y = 0; y < 288; ++y) {
            for (int x = 0; x < 256; ++x) {
                DIB4::SetPixel(&game.backImage, x, y, static_cast<std::uint8_t>((x ^ y) & 15));
            }
        }
        return true;
    }();
    FUZZ_CHECK(installed);

    game.tasks.KillAll();
    game.tasks.UpdateAll();
    game.play.Reset();
    // The difficulty decides Boss2's erasers; let the input choose it.
    game.play.level = static_cast<std::uint8_t>(size % 4);
    EnemySerialCounter = 0;
    SpawnDoubles::Reset();

    PackFileWriter writer;
    static const std::uint8_t kNothing = 0;
    FUZZ_CHECK(writer.Create(packFile.Path()) &&
               writer.AddEntry(kEntry, size > 0 ? data : &kNothing, static_cast<std::uint32_t>(size)) &&
               writer.Close());
    PackFileReader reader;
    FUZZ_CHECK(reader.Open(packFile.Path()));
    FUZZ_CHECK(game.stageControl.LoadEvents(&reader, kEntry));
    FUZZ_CHECK(game.tasks.CreateBack<StageControlUpdater>(StageControlUpdater::kLayer) != nullptr);
    FUZZ_CHECK(game.tasks.CreateBack<BackGroundUpdater>(BackGroundUpdater::kLayer) != nullptr);
    // Each input starts from the view as the game starts it.
    game.backGround = BackGroundView(GameState::kScreenWidth, GameState::kScreenHeight);
    for (int frame = 0; frame < kFrames; ++frame) {
        game.UpdateFrame();
        game.tasks.DrawRange(TaskLayer::BackGround, TaskLayer::BackGround);
    }
    CheckRecordedTasks(game.tasks);
    game.stageControl.Clear();
    return 0;
}
