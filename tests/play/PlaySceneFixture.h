#pragma once

// The play scene of the tests: the scene objects of support/play on the
// game's own task manager, stepped through GameState::UpdateFrame with the
// input bytes fed through the replay player, as a replay plays. A probe at
// the end of every update pass takes the sound requests of that frame, and
// the per-frame play-state hash is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/core/MemoryPool.h"
#include "play/Bullet.h"
#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "play/Player1.h"
#include "support/TestPlatform.h"
#include "support/play/PlayScene.h"
#include "weapons/ShootManager.h"

// A task that does nothing, to stand for the tasks of a busy scene.
class IdleTask final : public Task {
public:
    void Update() override {}
    void Draw() override {}
};

// Takes the sound requests raised during the update pass, one bit per slot.
class SoundProbe final : public Task {
public:
    static constexpr int kLayer = TaskManager::kLayers - 1;
    explicit SoundProbe(std::vector<std::uint32_t>* log) : log_(log) {}
    void Update() override {
        std::uint32_t requested = 0;
        for (std::uint32_t id = 0; id < kSoundEffectSlots; ++id) {
            SoundEffectSlot& slot = GameState::Instance().soundEffects[id];
            if (slot.request == SoundRequest::Play) {
                requested |= 1u << id;
                slot.request = SoundRequest::None;
            }
        }
        log_->push_back(requested);
    }
    void Draw() override {}

private:
    std::vector<std::uint32_t>* log_;
};

class PlaySceneFixture : public ::testing::Test {
public:
    PlaySceneFixture() : platform(TestPlatform()), gs(GameState::Instance()) {}

    void SetUp() override { ResetScene(); }

    // An empty scene: every task released, a fresh stage's play state at
    // Normal difficulty with the Anchor ship, serial ids from 0, both weapon
    // sets as at program start, and no input left to replay.
    void ResetScene() {
        gs.tasks.KillAll();
        gs.tasks.UpdateAll();
        ShootManager::RestoreStartStateForTests();
        gs.play.Reset();
        gs.play.level = 1;
        gs.play.mode = 0;
        gs.play.current.stage = 0;
        EnemySerialCounter = 0;
        gs.playInput = InputEx{};
        gs.systemInput = InputEx{};
        gs.replayMode = ReplayMode::Play;
        gs.replayInput.clear();
        gs.replayPlayer = ReplayPlayer{};
        gs.occupancy.Clear();
        for (SoundEffectSlot& slot : gs.soundEffects) {
            slot.request = SoundRequest::None;
        }
        sounds.clear();
        hashes.clear();
        gs.tasks.CreateBack<SoundProbe>(SoundProbe::kLayer, &sounds);
    }

    // The input bytes of the coming frames, from the next one on.
    void Input(std::vector<std::uint8_t> bytes) {
        gs.replayInput = std::move(bytes);
        gs.replayPlayer.index = 0;
    }

    // Game frames; the play-state hash of each is kept.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            gs.UpdateFrame();
            hashes.push_back(HashPlayState(gs.play, gs.tasks));
        }
    }

    // The sound requests of the last frame stepped, one bit per slot.
    std::uint32_t LastSounds() const { return sounds.empty() ? 0 : sounds.back(); }

    TaskManager& tasks() { return gs.tasks; }
    PlayState& play() { return gs.play; }

    // A shot on a layer, standing still unless given a speed.
    SceneShot* AddShot(int layer, float x, float y, std::int32_t damage, bool diesOnHit = false) {
        SceneShot* shot = tasks().CreateBack<SceneShot>(layer, x, y, 0.0f, 0.0f, damage);
        if (shot != nullptr) {
            shot->diesOnHit = diesOnHit ? 1 : 0;
        }
        return shot;
    }
    SceneAnchor* AddAnchor(float x, float y, bool diesOnHit = true) {
        SceneAnchor* anchor = tasks().CreateBack<SceneAnchor>(TaskLayer::Anchor, x, y, 0.0f, 0.0f);
        if (anchor != nullptr) {
            anchor->diesOnHit = diesOnHit ? 1 : 0;
        }
        return anchor;
    }
    SceneShip* AddShip(float x, float y, std::uint8_t decoy = 0, bool front = false) {
        SceneShip* ship = front ? tasks().CreateFront<SceneShip>(TaskLayer::Player, decoy)
                                : tasks().CreateBack<SceneShip>(TaskLayer::Player, decoy);
        if (ship != nullptr) {
            ship->x = x;
            ship->y = y;
        }
        return ship;
    }
    template <std::uint32_t N = 1>
    SceneEnemy<N>* AddEnemy(float x, float y, std::int32_t hp) {
        return playscene::AddStillEnemy<N>(tasks(), x, y, hp);
    }
    // A still enemy of size x size that names a weapon, has hit points to
    // spare and does not hurt the ship: something for anchors to catch.
    SceneEnemy<1>* AddHarmlessEnemy(float x, float y, std::int32_t weapon, float size = 16.0f) {
        SceneEnemy<1>* enemy = playscene::AddStillEnemy<1>(tasks(), x, y, 100000, size, size);
        if (enemy != nullptr) {
            enemy->weaponId = weapon;
            enemy->hurtsPlayer = 0;
        }
        return enemy;
    }
    // The "Anchor" ship at (x, y) in a state, with `timer` frames of it left
    // (0: none), at the back of layer 12. The type T may be a test's own
    // subclass of Player1.
    template <class T = Player1>
    T* AddPlayer1(float x, float y, PlayerState state = PlayerState::Normal, std::uint16_t timer = 0) {
        return AddPlayer<T>(x, y, state, timer);
    }
    // The same for a ship of any type.
    template <class T>
    T* AddPlayer(float x, float y, PlayerState state = PlayerState::Normal, std::uint16_t timer = 0) {
        T* ship = tasks().CreateBack<T>(TaskLayer::Player);
        if (ship != nullptr) {
            ship->x = x;
            ship->y = y;
            ship->state = state;
            ship->stateTimer = timer;
        }
        return ship;
    }
    // A plain enemy bullet of type 0 at the back of layer 14, still unless
    // given a heading and speed.
    Bullet* AddBullet(float x, float y, float angle = 0.0f, float speed = 0.0f) {
        return tasks().CreateBack<Bullet>(TaskLayer::EnemyBullet, x, y, angle, speed, 0, std::uint8_t{0});
    }

    // How many tasks of class T stand in the layer.
    template <class T>
    int CountOf(int layer) const {
        int n = 0;
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            n += dynamic_cast<T*>(t) != nullptr ? 1 : 0;
        }
        return n;
    }

    // ---- pictures ----------------------------------------------------------
    // The colour index of a pixel of a 4-bit image.
    static std::uint8_t PixelAt(const DIB4& image, int x, int y) {
        const std::uint8_t two = image.Row(y)[x / 2];
        return (x & 1) != 0 ? (two & 15) : (two >> 4);
    }
    // A sheet of w x h whose pixels are a fixed scatter of indices 1 to 15,
    // so that any two of its cells differ and a blit shows which it copied.
    static void PaintPatternSheet(DIB4& sheet, int w, int h) {
        sheet.Create(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
                v ^= v >> 13;
                v *= 0x5BD1E995u;
                v ^= v >> 15;
                DIB4::SetPixel(&sheet, x, y, static_cast<std::uint8_t>(1 + v % 15));
            }
        }
    }
    // A sheet of 16 x 16 cells that each show their own colours and their own
    // holes (about a third of the pixels transparent), so that a blit and a
    // silhouette both show which cell they took.
    static void PaintCellIdSheet(DIB4& sheet, int w, int h) {
        sheet.Create(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t cell = static_cast<std::uint32_t>(y / 16 * (w / 16) + x / 16);
                std::uint32_t v = (cell + 1) * 2654435761u ^ static_cast<std::uint32_t>(y % 16 * 16 + x % 16) * 40503u;
                v ^= v >> 15;
                v *= 0x2C1B3C6Du;
                v ^= v >> 12;
                DIB4::SetPixel(&sheet, x, y, static_cast<std::uint8_t>(v % 24 < 8 ? 0 : 1 + v % 15));
            }
        }
    }
    // Whether the screen holds the cell's shape in one colour at (left, top)
    // over a cleared screen: the colour where the cell has a pixel, 0 where
    // it has a hole.
    bool ScreenShowsSilhouette(const DIB4& sheet, int cellX, int cellY, int w, int h, int left, int top,
                               std::uint8_t colour) const {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t want = PixelAt(sheet, cellX + x, cellY + y) != 0 ? colour : 0;
                if (PixelAt(gs.screen, left + x, top + y) != want) return false;
            }
        }
        return true;
    }
    // Whether the screen holds the sheet's w x h cell at (cellX, cellY) with
    // its top-left corner at (left, top), pixel for pixel.
    bool ScreenShows(const DIB4& sheet, int cellX, int cellY, int w, int h, int left, int top) const {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (PixelAt(gs.screen, left + x, top + y) != PixelAt(sheet, cellX + x, cellY + y)) return false;
            }
        }
        return true;
    }
    // Both sheets of play painted with the scatter, and the picture unshaken.
    void UsePatternSheets() {
        PaintPatternSheet(gs.commonSheet, 1024, 784);
        PaintPatternSheet(gs.enemySheet, 1024, 512);
        gs.play.shakeX = 0.0f;
        gs.play.shakeY = 0.0f;
    }
    void ClearScreen() { std::memset(gs.screen.Pixels(), 0, gs.screen.PixelBytes()); }
    // The draw pass of the layers into the cleared screen, as DrawFrame runs
    // it, without the palette expansion.
    void DrawLayers(int from, int to) {
        ClearScreen();
        gs.tasks.DrawRange(from, to);
    }
    // The screen's pixels of each colour index, and the lit ones.
    std::vector<int> ColourCounts() const {
        std::vector<int> counts(16, 0);
        for (int y = 0; y < gs.screen.Height(); ++y) {
            for (int x = 0; x < gs.screen.Width(); ++x) ++counts[PixelAt(gs.screen, x, y)];
        }
        return counts;
    }
    int LitPixels() const { return gs.screen.Width() * gs.screen.Height() - ColourCounts()[0]; }

    // ---- a busy scene -----------------------------------------------------
    // Idle tasks on the grid layer until `total` tasks are alive.
    void FillTasksTo(std::uint32_t total) {
        while (gs.tasks.TotalCount() < total && gs.tasks.CreateBack<IdleTask>(TaskLayer::Grid) != nullptr) {
        }
    }
    // Takes blocks of `bytes` from the task pool until none is left, then
    // gives `room` of them back: the pool then holds exactly `room` more
    // tasks of that size. The rest are returned when the test ends.
    void LeaveRoomFor(std::size_t bytes, int room) {
        MemoryPool& pool = *MemoryPool::Instance();
        while (void* block = pool.Allocate(bytes)) {
            hog_.emplace_back(&pool, block);
        }
        for (int i = 0; i < room && !hog_.empty(); ++i) {
            hog_.pop_back();
        }
    }
    // The blocks LeaveRoomFor took, given back.
    void GiveRoomBack() { hog_.clear(); }
    void TearDown() override { hog_.clear(); }

    // Updates until the task sets its dead state; 10,000 if it never does.
    static int UpdatesToLive(Task& t) {
        int n = 0;
        while (t.state != TaskState::Dead && n < 10000) {
            t.Update();
            ++n;
        }
        return n;
    }
    // The first task of class T in the layer, or null.
    template <class T>
    T* FirstOf(int layer) const {
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            if (T* found = dynamic_cast<T*>(t)) return found;
        }
        return nullptr;
    }

    HeadlessPlatform& platform;
    GameState& gs;
    std::vector<std::uint32_t> sounds;
    std::vector<std::uint64_t> hashes;

private:
    std::vector<PoolBlock> hog_;
};
