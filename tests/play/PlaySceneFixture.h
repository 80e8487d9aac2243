#pragma once

// The play scene of the tests: the scene objects of support/play on the
// game's own task manager, stepped through GameState::UpdateFrame with the
// input bytes fed through the replay player, as a replay plays. A probe at
// the end of every update pass takes the sound requests of that frame, and
// the per-frame play-state hash is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameState.h"
#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "support/TestPlatform.h"
#include "support/play/PlayScene.h"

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
    // Normal difficulty with the Anchor ship, serial ids from 0, and no
    // input left to replay.
    void ResetScene() {
        gs.tasks.KillAll();
        gs.tasks.UpdateAll();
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

    // How many tasks of class T stand in the layer.
    template <class T>
    int CountOf(int layer) const {
        int n = 0;
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            n += dynamic_cast<T*>(t) != nullptr ? 1 : 0;
        }
        return n;
    }

    HeadlessPlatform& platform;
    GameState& gs;
    std::vector<std::uint32_t> sounds;
    std::vector<std::uint64_t> hashes;
};
