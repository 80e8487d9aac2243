#pragma once

// The weapon tests' side of the play scene: the Anchor ship started with a
// weapon, its anchor thrown at an enemy, held fire fed as input bytes
// through GameState::UpdateFrame, and the shots of the last volley read
// back from their layer.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "play/GameObject.h"
#include "play/PlaySceneFixture.h"
#include "frontend/ReplayRecords.h"
#include "play/Player1.h"
#include "play/ShotEraseEffect.h"
#include "weapons/Shot.h"

// One shot as a volley test expects it.
struct ShotSeen {
    const std::type_info* type;
    float x, y, vx, vy;
    std::uint8_t power;
};

class WeaponFixture : public PlaySceneFixture {
public:
    static constexpr std::uint8_t kFire = InputBits::Button1;

    // The Anchor ship at (x, y), steering, started with weapon `start` (-1
    // keeps "Normal") as a stage's player data starts it.
    Player1* AddWeaponShip(float x, float y, std::int32_t start = -1) {
        Player1* ship = AddPlayer1(x, y);
        PlayerDataRecord data;
        data.weapon = static_cast<std::uint8_t>(start);
        ship->ApplyPlayerData(data);
        return ship;
    }
    // An enemy of weapon `weapon` 40 above the ship, anchored by the ship's
    // own anchor: thrown, flown up and attached.
    SceneEnemy<1>* AnchorEnemy(Player1* ship, std::int32_t weapon) {
        SceneEnemy<1>* enemy = AddEnemy(ship->x, ship->y - 40.0f, 1000000);
        enemy->weaponId = weapon;
        // A press reads on the button's second frame.
        Hold(InputBits::Button2, 2);
        for (int f = 0; f < 10 && ship->anchors.Empty(); ++f) Hold(0, 1);
        EXPECT_EQ(ship->anchors.entries[0].serialId, enemy->serialId) << "the anchor attached";
        return enemy;
    }

    // Frames with these input bytes.
    void Hold(std::uint8_t byte, int frames) {
        Input(std::vector<std::uint8_t>(static_cast<std::size_t>(frames), byte));
        Step(frames);
    }
    // The frame on which the fire button's hold counter reads `holdCount`
    // (0 on its first frame down): the frames before it held as well, and
    // the cooldown let go before it, so that the volley comes in that frame
    // whatever the weapon's period.
    void FireAtHoldCount(PlayerBase* ship, std::uint32_t holdCount, std::uint8_t button = kFire) {
        if (holdCount > 0) Hold(button, static_cast<int>(holdCount));
        ship->holder.cooldown = 0;
        Hold(button, 1);
    }

    // The shots made in the last frame (not yet moved), in chain order; a
    // long laser's beam of the frame before, ended by its one update with its
    // frame counter still 0, is not one of them.
    std::vector<ShotBase*> NewShots(int layer) const {
        std::vector<ShotBase*> out;
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            if (auto* s = dynamic_cast<ShotBase*>(t); s != nullptr && s->frame == 0 && s->state != TaskState::Dead) {
                out.push_back(s);
            }
        }
        return out;
    }
    static ShotSeen Seen(const ShotBase& s) {
        const auto* plain = dynamic_cast<const Shot*>(&s);
        return {&typeid(s), s.x, s.y, s.vx, s.vy, plain != nullptr ? plain->power : std::uint8_t{0}};
    }
    // The screen neither scrolled nor shaken.
    void Unmoved() {
        gs.play.scroll = 0.0f;
        gs.play.shakeX = 0.0f;
        gs.play.shakeY = 0.0f;
    }
    // Effects made in the last frame: the older ones are ended before it.
    void EndEffects() { tasks().KillRange(TaskLayer::Effect, TaskLayer::Effect); }
    // The erase sparks alive on layer 5: with the older effects ended before
    // a frame, those the frame made.
    int LiveSparks() const {
        int n = 0;
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            n += t->state != TaskState::Dead && dynamic_cast<ShotEraseParticle*>(t) != nullptr ? 1 : 0;
        }
        return n;
    }
    // A shot as a volley's table gives it.
    template <class T>
    static ShotSeen Expect(float x, float y, float angle, float speed, std::uint8_t power = 0) {
        const Velocity v = VelocityFromAngle(angle, speed);
        return {&typeid(T), x, y, v.vx, v.vy, power};
    }

    // A shot the volley makes, in the order it makes them, and whether at
    // the front of the layer or the back.
    struct Made {
        ShotSeen shot;
        bool front = true;
    };
    template <class T>
    static Made Front(float x, float y, float angle, float speed, std::uint8_t power = 0) {
        return {Expect<T>(x, y, angle, speed, power), true};
    }
    template <class T>
    static Made Back(float x, float y, float angle, float speed) {
        return {Expect<T>(x, y, angle, speed), false};
    }

    // The layer holds the front-made shots first, newest first, then the
    // older shots, then the back-made ones in order.
    void ExpectLayer(const std::string& what, int layer, const std::vector<Made>& made, float tolerance = 0.0f) {
        std::vector<ShotSeen> want;
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (it->front) want.push_back(it->shot);
        }
        const std::size_t fronts = want.size();
        for (const Made& m : made) {
            if (!m.front) want.push_back(m.shot);
        }
        std::vector<ShotBase*> all;
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            if (auto* s = dynamic_cast<ShotBase*>(t)) all.push_back(s);
        }
        ASSERT_EQ(NewShots(layer).size(), want.size()) << what;
        ASSERT_GE(all.size(), want.size()) << what;
        const std::size_t older = all.size() - want.size();
        for (std::size_t i = 0; i < want.size(); ++i) {
            const ShotBase& s = *all[i < fronts ? i : i + older];
            const ShotSeen& w = want[i];
            SCOPED_TRACE(what + ", shot " + std::to_string(i) + " in the layer");
            EXPECT_EQ(s.frame, 0) << "made in this frame";
            EXPECT_EQ(std::string(typeid(s).name()), w.type->name());
            if (tolerance == 0.0f) {
                EXPECT_EQ(s.x, w.x);
                EXPECT_EQ(s.y, w.y);
            } else {
                EXPECT_NEAR(s.x, w.x, tolerance);
                EXPECT_NEAR(s.y, w.y, tolerance);
            }
            EXPECT_EQ(s.vx, w.vx);
            EXPECT_EQ(s.vy, w.vy);
            EXPECT_EQ(Seen(s).power, w.power);
        }
    }
};
