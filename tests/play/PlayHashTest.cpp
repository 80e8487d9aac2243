// The play-state hash: what it covers, what it leaves out, and 600 frames
// of the enemy scene that give the same hashes however the presentation
// generator stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/image/DIB.h"
#include "play/BulletBase.h"
#include "play/ScoreEffects.h"
#include "play/ScoreItem.h"
#include "play/SecretBox.h"
#include "play/SecretRing.h"

namespace {

// A bullet that neither moves nor hits anything, so its fields change only when a test changes
// them.
class SceneBullet final : public BulletBase {
public:
    using BulletBase::BulletBase;
    void Update() override {}
    void Draw() override {}
    bool HitTest(float, float, CollisionBase<float>*) override { return false; }
    void Erase() override { state = TaskState::Dead; }
};

class PlayHashCover : public PlaySceneFixture {
public:
    // Puts one object of each kind into a freshly reset scene. The test calls this again for every
    // case, which releases the previous objects, so every pointer has to be assigned anew here.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        enemy = AddEnemy(50, 50, 200);
        shot = AddShot(TaskLayer::Shot, 10, 10, 90);
        bullet = tasks().CreateBack<SceneBullet>(TaskLayer::EnemyBullet, 20.0f, 20.0f, 90.0f, 1.0f, 0);
        item = tasks().CreateBack<ScoreItem>(ScoreItem::kLayer, 30.0f, 30.0f);
        ship = AddShip(96, 120);
        spark = tasks().CreateBack<SceneSpark>(TaskLayer::Effect, 40.0f, 40.0f);
        // The start values matter to the table below: the delay is -3, the value 120 and the item
        // flag 1, and a case has to write something different or the hash would rightly stay the
        // same. The ring's total of 60 and the box's lifetime of 600 work the same way.
        popup = ScoreEffect::Create(&tasks(), 60.0f, 60.0f, 0.5f, 0.5f, -3, 120, 1);
        multiplierText = tasks().CreateBack<MagniFontEffect>(MagniFontEffect::kLayer, 60.0f, 60.0f, std::int8_t{4});
        ring = tasks().CreateBack<SecretRing>(SecretRing::kLayer, 70.0f, 70.0f, 0.0f, 0.0f, 60);
        box = tasks().CreateBack<SecretBox>(SecretBox::kLayer, 80.0f, 80.0f, 0.0f, 0.0f, 600, std::uint8_t{0});
    }
    // Hashes the same two things, play state and tasks, that Step hashes after each frame.
    std::uint64_t Hash() const { return HashPlayState(gs.play, gs.tasks); }

    SceneEnemy<1>* enemy = nullptr;
    SceneShot* shot = nullptr;
    SceneBullet* bullet = nullptr;
    ScoreItem* item = nullptr;
    SceneShip* ship = nullptr;
    SceneSpark* spark = nullptr;
    ScoreEffect* popup = nullptr;
    MagniFontEffect* multiplierText = nullptr;
    SecretRing* ring = nullptr;
    SecretBox* box = nullptr;
};

TEST_F(PlayHashCover, EveryPlayFieldChangesItAndPresentationDoesNot) {
    struct Case {
        const char* what;
        std::function<void(PlayHashCover&)> change;
        bool changes;
    };
    using F = PlayHashCover;
    // The last column tells whether the change must show in the hash. The false rows matter as
    // much as the true ones: hashing a shake, a rope or a particle would make two runs with the
    // same play differ because of what was merely shown. A new field of play belongs here with
    // true.
    const Case cases[] = {
        {"the score", [](F& f) { f.play().current.score += 1; }, true},
        {"the next stage's record", [](F& f) { f.play().next.rank = 3; }, true},
        {"the stage score", [](F& f) { f.play().stageScore = 9; }, true},
        {"the multiplier", [](F& f) { f.play().multiplier = 2; }, true},
        {"the scroll target", [](F& f) { f.play().scrollTarget = 3; }, true},
        {"a script flag", [](F& f) { f.play().scriptFlags[7] = 1; }, true},
        {"an enemy's position", [](F& f) { f.enemy->x += 0.5f; }, true},
        {"an enemy's frame", [](F& f) { f.enemy->frame += 1; }, true},
        {"an enemy's hit points", [](F& f) { f.enemy->hp -= 1; }, true},
        {"an enemy's flash", [](F& f) { f.enemy->flash = 1; }, true},
        {"an enemy's anchorable flag", [](F& f) { f.enemy->anchorable = 0; }, true},
        {"an enemy's course count", [](F& f) { f.enemy->count = 5; }, true},
        {"an enemy's task state", [](F& f) { f.enemy->Task::state = TaskState::Dead; }, true},
        {"a shot's velocity", [](F& f) { f.shot->vy = -1; }, true},
        {"a bullet's time scale", [](F& f) { f.bullet->timeScale = 0.25f; }, true},
        {"a bullet's aimed flag", [](F& f) { f.bullet->aimed = 1; }, true},
        {"an item's position", [](F& f) { f.item->y = 31; }, true},
        {"the ship's state", [](F& f) { f.ship->state = PlayerState::Shielded; }, true},
        {"the ship's anchors", [](F& f) { f.ship->anchors.Add(4, 1, 1, 1); }, true},
        {"the ship's cooldown", [](F& f) { f.ship->holder.cooldown = 3; }, true},
        {"a score popup's value", [](F& f) { f.popup->value = 110; }, true},
        {"a score popup's delay", [](F& f) { f.popup->frame = -2; }, true},
        {"a score popup's item", [](F& f) { f.popup->dropsScoreItem = 0; }, true},
        {"a ring's progress", [](F& f) { f.ring->progress = 1; }, true},
        {"a ring's total", [](F& f) { f.ring->total = 61; }, true},
        {"a ring's touch", [](F& f) { f.ring->touched = 1; }, true},
        {"a box's blink", [](F& f) { f.box->reveal = 16; }, true},
        {"a box's lifetime", [](F& f) { f.box->lifetime = 601; }, true},
        {"a multiplier popup", [](F& f) { f.multiplierText->frame = 9; }, false},
        {"the shake", [](F& f) { f.play().shakeX = 1.5f, f.play().shakeY = -1.0f; }, false},
        {"watching a replay", [](F& f) { f.play().replayPlayback = 1; }, false},
        {"a spark's particles", [](F& f) { f.spark->particles[0].x[0] += 3; }, false},
        {"an enemy's animation", [](F& f) { f.enemy->anim += 1; }, false},
        {"the anchor rope", [](F& f) { f.ship->rope.x[5] = 9; }, false},
        {"the presentation generator", [](F&) { RandomU32(); }, false},
        {"the occupancy grid", [](F& f) { f.gs.occupancy.cells[3][3] = 1; }, false},
    };
    for (const Case& c : cases) {
        // Rebuilds the scene so that no change from an earlier case is carried into this one, and
        // so that the pointers the change uses are live.
        SetUp();
        const std::uint64_t before = Hash();
        EXPECT_EQ(Hash(), before) << c.what << ": the hash is a pure function";
        c.change(*this);
        // Checks both directions: a field of play left out of the hash fails, and so does a
        // presentation field that has got into it.
        EXPECT_EQ(Hash() != before, c.changes) << c.what;
    }
}

// The enemy scene with the ship steered by a replayed pattern of input.
class Determinism : public PlaySceneFixture {
public:
    // Builds 600 input bytes from the frame number alone, so each call gives the same ones.
    static std::vector<std::uint8_t> Pattern() {
        std::vector<std::uint8_t> bytes(600, 0);
        for (std::size_t f = 0; f < bytes.size(); ++f) {
            // Phases of 40 frames in a cycle of 160: left, nothing, right, nothing. Frame 240 is
            // in phase 240 / 40 % 4 = 2 and steers right.
            const std::size_t phase = f / 40 % 4;
            bytes[f] = phase == 0 ? InputBits::Left : phase == 2 ? InputBits::Right : 0;
            // Button 2 is held for two frames out of every 90, at 30 and 31, then 120 and 121 and
            // so on.
            if (f % 90 >= 30 && f % 90 < 32) bytes[f] |= InputBits::Button2;
            // Button 3 is held for the first half of every 50 frames. Frame 240 is the 40th of its
            // group, so it is up there, which the last part of the test depends on.
            if (f % 50 < 25) bytes[f] |= InputBits::Button3;
        }
        return bytes;
    }
    // Every frame's play-state hash over 600 frames, each drawn too.
    std::vector<std::uint64_t> Run(const std::vector<std::uint8_t>& bytes) {
        // The reset has to come first: it empties the replay input, the kept hashes and the task
        // lists, so input or enemies set up before it would be lost.
        ResetScene();
        Input(bytes);
        playscene::BuildEnemyScene(tasks());
        Step(600);
        return hashes;
    }
    // Hides the base version to add a draw after each frame. The hash is taken before that draw,
    // so if drawing altered the play state, it would show from the next frame's hash on.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            PlaySceneFixture::Step();
            gs.DrawFrame(backBuffer);
        }
    }
    DIBSection backBuffer;
};

TEST_F(Determinism, SixHundredFramesGiveTheSameHashesWhateverThePresentationGeneratorDid) {
    const std::vector<std::uint8_t> bytes = Pattern();
    const std::vector<std::uint64_t> first = Run(bytes);
    ASSERT_EQ(first.size(), 600u);
    // The scene played: enemies of every course came, were hit and scored.
    EXPECT_EQ(EnemySerialCounter, 25);
    EXPECT_GT(play().current.score, 1000u);
    // Kept now because each later run resets the play state, score included.
    const std::uint32_t firstScore = play().current.score;

    // The generator is moved on before each run, so effects that draw from it meet other values
    // while play must stay the same.
    for (std::uint32_t skip : {1u, 7u, 12345u}) {
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        // Compares all 600 hashes, so a difference that appears and later vanishes is caught too.
        EXPECT_EQ(Run(bytes), first) << "generator advanced by " << skip;
        EXPECT_EQ(play().current.score, firstScore);
    }

    // The hash does follow play: button 3 on frame 240, where the ship fires
    // on layer 7 by itself, puts that volley on layer 9 in the same frame.
    std::vector<std::uint8_t> changed = bytes;
    // If the pattern already held button 3 here, setting the bit would change nothing and the two
    // runs would be equal. The check stops the test at once should Pattern be altered that way.
    ASSERT_EQ(changed[240] & InputBits::Button3, 0);
    changed[240] |= InputBits::Button3;
    // The inputs agree up to frame 239, so frame 240 is the earliest at which the hashes may part.
    const std::vector<std::uint64_t> other = Run(changed);
    // The distance from the start to the first unequal pair is the frame number. Both runs hold
    // 600 hashes, which std::mismatch needs as it is given no end for the second.
    const auto firstDifference = std::mismatch(first.begin(), first.end(), other.begin()).first - first.begin();
    EXPECT_EQ(firstDifference, 240);
}

}  // namespace
