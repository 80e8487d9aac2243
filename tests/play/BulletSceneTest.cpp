// The enemy-fire scene through GameState::UpdateFrame and DrawFrame: the
// emitters fire every spawner on its frame, the per-frame play-state hash
// does not follow the presentation generator, and bullets animate while
// the game is paused.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/image/DIB.h"
#include "frontend/Pause.h"
#include "play/Bullet.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionSpawners.h"
#include "play/HomingBullet.h"
#include "play/LightningBullet.h"
#include "play/PhysicalBullet.h"
#include "play/ScreenEffects.h"
#include "support/play/BulletScene.h"

namespace {

class BulletScene : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UsePatternSheets();
    }
    // Frames stepped and drawn, the play-state hash of each kept.
    void StepAndDraw(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            gs.DrawFrame(backBuffer);
        }
    }
    SceneEmitter* FirstEmitter() const { return FirstOf<SceneEmitter>(TaskLayer::Enemy); }
    DIBSection backBuffer;
};

// The class a volley's bullets have, and its layer.
const std::type_info& ClassOf(SceneVolley v) {
    switch (v) {
        case SceneVolley::ReverseFan:
        case SceneVolley::ReverseFanFront:
            return typeid(ReverseBullet);
        case SceneVolley::DelayBullet:
        case SceneVolley::DelayFan:
        case SceneVolley::AimedDelayBullet:
        case SceneVolley::AimedDelayFan:
            return typeid(DelayBullet);
        case SceneVolley::Homing:
            return typeid(HomingBullet);
        case SceneVolley::HomingPower:
            return typeid(HomingBulletPower);
        case SceneVolley::Lightning:
            return typeid(LightningBullet);
        case SceneVolley::Physical:
            return typeid(PhysicalBullet);
        default:
            return typeid(Bullet);
    }
}

TEST_F(BulletScene, TheEmittersFireEveryVolleyOnItsOwnFrame) {
    playscene::BuildBulletScene(tasks());
    Step();
    SceneEmitter* emitter = FirstEmitter();
    ASSERT_NE(emitter, nullptr) << "the first emitter comes in the first frame";
    const std::int32_t id = emitter->serialId;
    int checked = 0;
    for (int step = 1; step <= 170; ++step) {
        ASSERT_EQ(emitter->frame, step) << "the emitter is alive and counts its frames";
        Step();
        for (int r = 0; r < kSceneVolleyCount; ++r) {
            const SceneVolleyRow& row = kSceneVolleys[r];
            if (row.frame != step) continue;
            // The volley is made in the emitter's update and moved once in
            // the same frame.
            const int layer = row.volley == SceneVolley::Physical ? TaskLayer::Enemy : TaskLayer::EnemyBullet;
            int made = 0;
            for (Task* t = tasks().FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
                const auto* object = dynamic_cast<const GameObject*>(t);
                const auto* bullet = dynamic_cast<const BulletBase*>(t);
                if (typeid(*t) != ClassOf(row.volley) || object->frame != 1) continue;
                if (bullet != nullptr && bullet->ownerSerialId != id) continue;
                ++made;
                if (const auto* plain = dynamic_cast<const Bullet*>(t)) {
                    const bool delay = typeid(*t) == typeid(DelayBullet);
                    const bool single = row.volley == SceneVolley::DelayBullet || row.volley == SceneVolley::AimedDelayBullet;
                    EXPECT_EQ(plain->type, delay ? (single ? 9 : 8) : row.type) << "row " << r;
                }
            }
            EXPECT_EQ(made, row.n) << "row " << r << " on frame " << row.frame;
            if (row.volley == SceneVolley::Lightning) {
                EXPECT_GE(CountOf<LightningBulletShootParticle>(TaskLayer::Effect), row.n) << "the muzzle flashes";
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, kSceneVolleyCount);
}

// The ship weaves by a replayed pattern of input; the frames are drawn too.
class BulletSceneRuns : public BulletScene {
protected:
    static std::vector<std::uint8_t> Pattern() {
        std::vector<std::uint8_t> bytes(600, 0);
        for (std::size_t f = 0; f < bytes.size(); ++f) {
            const std::size_t phase = f / 50 % 4;
            bytes[f] = phase == 0 ? InputBits::Left : phase == 2 ? InputBits::Right : 0;
        }
        return bytes;
    }
    std::vector<std::uint64_t> Run(const std::vector<std::uint8_t>& bytes) {
        ResetScene();
        Input(bytes);
        playscene::BuildBulletScene(tasks());
        explosions = 0;
        flashes = 0;
        for (int i = 0; i < 600; ++i) {
            StepAndDraw(1);
            explosions += CountOf<VuruvozExplosion>(TaskLayer::Effect);
            flashes += CountOf<FlashEffect>(TaskLayer::System);
        }
        shield = FirstOf<SceneShield>(TaskLayer::Player)->erased;
        return hashes;
    }
    int explosions = 0;
    int flashes = 0;
    int shield = 0;
};

TEST_F(BulletSceneRuns, TheHashesFollowPlayAloneWhateverThePresentationGeneratorDid) {
    const std::vector<std::uint8_t> bytes = Pattern();
    const std::vector<std::uint64_t> first = Run(bytes);
    ASSERT_EQ(first.size(), 600u);
    // The scene played: emitters were shot down and blew up, and bullets
    // reached the ship's shield.
    EXPECT_GT(explosions, 0);
    EXPECT_GT(flashes, 0);
    EXPECT_GT(shield, 0);
    EXPECT_GT(play().current.score, 1000u);
    const std::uint32_t score = play().current.score;
    const int erased = shield;

    for (std::uint32_t skip : {1u, 5u, 99991u}) {
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        EXPECT_EQ(Run(bytes), first) << "generator advanced by " << skip;
        EXPECT_EQ(play().current.score, score);
        EXPECT_EQ(shield, erased);
    }

    // The hash does follow play: the ship holding still on frame 300
    // instead of moving shows from that frame on.
    std::vector<std::uint8_t> changed = bytes;
    ASSERT_NE(changed[300], 0);
    changed[300] = 0;
    const std::vector<std::uint64_t> other = Run(changed);
    EXPECT_EQ(std::mismatch(first.begin(), first.end(), other.begin()).first - first.begin(), 300);
}

TEST_F(BulletScene, BulletsKeepAnimatingWhileTheGameIsPaused) {
    playscene::BuildBulletScene(tasks());
    StepAndDraw(30);  // the first fan is out
    play().pauseLock = 0;
    platform.Script().HoldKey(DefaultKeys::Button4, platform.Script().Frame(), 2);
    // The pause opens on the second frame of the press; that frame is not
    // drawn, as the pause screen closes on a press it sees in its draw.
    Step(2);
    ASSERT_NE(FirstOf<Pause>(TaskLayer::Pause), nullptr) << "paused";
    Bullet* bullet = nullptr;
    for (Task* t = tasks().FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && bullet == nullptr; t = t->next) {
        auto* b = dynamic_cast<Bullet*>(t);
        if (b != nullptr && typeid(*b) == typeid(Bullet) && b->type == 0 && b->frame >= 2) bullet = b;
    }
    ASSERT_NE(bullet, nullptr) << "a bullet of the first fan, past its birth flash";
    const float x = bullet->x, y = bullet->y;
    const std::int32_t frame = bullet->frame;
    std::vector<int> anims;
    for (int i = 0; i < 5; ++i) {
        StepAndDraw(1);
        anims.push_back(bullet->anim);
    }
    EXPECT_EQ(bullet->x, x) << "nothing moves";
    EXPECT_EQ(bullet->y, y);
    EXPECT_EQ(bullet->frame, frame);
    for (std::size_t i = 1; i < anims.size(); ++i) {
        EXPECT_EQ(anims[i], (anims[i - 1] + 1) % 16) << "one step per drawn frame";
    }
}

}  // namespace
