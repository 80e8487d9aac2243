/*
 * Fills the task manager with moving sprites whose start, speed and picture follow from their
 * index alone, so equal counts build equal scenes. The sheets are loaded before the tasks are
 * made, and each task keeps just a pointer to one, so the sheets must outlive the tasks.
 */
#include "StressScene.h"

#include "engine/image/BitmapLoader.h"
#include "engine/core/GameState.h"

namespace headless {

namespace {

constexpr int kSprite = 16;
constexpr int kFirstLayer = TaskLayer::Enemy;
constexpr int kLastLayer = TaskLayer::EnemyBullet;
// Sprites are taken from this part of the sheet, in 16 x 16 cells.
constexpr int kCellsX = 0;
constexpr int kCellsY = 368;
constexpr int kCellColumns = 24;
constexpr int kCellRows = 9;

class StressSprite : public Task {
public:
    StressSprite(std::uint32_t n, const DIB4* sheet) : sheet_(sheet) {
        // Spread evenly, with speeds and cells that differ from neighbour to
        // neighbour.
        x_ = static_cast<float>(n * 37 % 176) - 8.0f;
        y_ = static_cast<float>(n * 53 % 160) - 8.0f;
        // The cast to int precedes the subtraction, which would wrap in unsigned. The added 0.25
        // keeps speeds off zero: n % 7 = 3 gives 0.25.
        vx_ = static_cast<float>(static_cast<int>(n % 7) - 3) * 0.5f + 0.25f;
        vy_ = static_cast<float>(static_cast<int>(n % 5) - 2) * 0.5f + 0.25f;
        cellX_ = kCellsX + static_cast<int>(n % kCellColumns) * kSprite;
        // Steps a row every 24 sprites: n = 30 takes column 6, row 1.
        cellY_ = kCellsY + static_cast<int>(n / kCellColumns % kCellRows) * kSprite;
    }

    void Update() override {
        x_ += vx_;
        y_ += vy_;
        // Only the speed turns; the next step, equally long, brings the sprite back inside.
        if (x_ < -8.0f || x_ > 168.0f) {
            vx_ = -vx_;
        }
        if (y_ < -8.0f || y_ > 152.0f) {
            vy_ = -vy_;
        }
    }

    void Draw() override {
        DIB4::Blit(sheet_, &GameState::Instance().screen, static_cast<int>(x_) - kSprite / 2,
                   static_cast<int>(y_) - kSprite / 2, kSprite, kSprite, cellX_, cellY_);
    }

private:
    const DIB4* sheet_;
    float x_, y_, vx_, vy_;
    int cellX_, cellY_;
};

}  // namespace

void BuildStressScene(TaskManager& tasks, std::uint32_t count) {
    GameState& gs = GameState::Instance();
    gs.dataPack.Open("data.pck");
    LoadBitmapForImageType(u"common.bmp", &gs.commonSheet);
    LoadBitmapForImageType(u"common.bmp", &gs.enemySheet);
    constexpr std::uint32_t kLayers = kLastLayer - kFirstLayer + 1;
    for (std::uint32_t n = 0; n < count; ++n) {
        const int layer = kFirstLayer + static_cast<int>(n % kLayers);
        const DIB4* sheet = layer == TaskLayer::Enemy ? &gs.enemySheet : &gs.commonSheet;
        tasks.CreateBack<StressSprite>(layer, n, sheet);
    }
}

}  // namespace headless
