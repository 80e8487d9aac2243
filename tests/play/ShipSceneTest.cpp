// Each ship type flown by an input file through GameState::UpdateFrame
// among the ship scene's enemies, bullets and medals: everything the type
// does happens, and the play-state hash follows play alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "play/AnchorShot.h"
#include "play/Bomb.h"
#include "play/DeviceAnchor.h"
#include "play/Player3.h"
#include "play/RingAnchor.h"
#include "play/TargetAnchor.h"
#include "support/TempDir.h"
#include "support/play/ShipScene.h"
#include "weapons/Shot.h"

namespace {

// Flies five ship modes through a scripted scene, one input byte per frame, and gathers what
// happened into flags. Run rebuilds the scene, steps it and compares the ship with its state one
// frame earlier. The test checks those flags against a list per mode. It then runs the same bytes
// again with extra presentation draws, where the per-frame hashes must not differ, and once more
// with one byte changed, where they must part at that very frame. The fixture's hashes belong to
// the latest Run, so they are copied before the next one.
class ShipScene : public PlaySceneFixture {
public:
    // What the ship was seen doing, frame by frame.
    struct Seen {
        // Run only ORs into these flags, so one frame is enough to set one and nothing later
        // clears it.
        bool moved = false, firedNormal = false, firedAnchored = false, anchored = false, attached = false,
             severalAnchored = false, drained = false, letGo = false, hit = false, respawned = false,
             collectedEnergy = false, collectedScore = false;
        // Of the types' own anchors.
        bool thrown = false, chained = false, turnedBullets = false, droneHeld = false, fixed = false;
        bool turnedList = false;

        // The comparison goes one way: a wanted flag that was not seen is named, while a flag seen
        // but not wanted passes. With drained wanted and not seen the result is " drained"; an
        // empty string means nothing is missing. A new flag needs its own check line here, or its
        // absence goes unreported.
        std::string Missing(const Seen& want) const {
            std::string missing;
            const auto check = [&](bool seen, bool wanted, const char* name) {
                if (wanted && !seen) missing += std::string(" ") + name;
            };
            check(moved, want.moved, "moved");
            check(firedNormal, want.firedNormal, "firedNormal");
            check(firedAnchored, want.firedAnchored, "firedAnchored");
            check(anchored, want.anchored, "anchored");
            check(attached, want.attached, "attached");
            check(severalAnchored, want.severalAnchored, "severalAnchored");
            check(drained, want.drained, "drained");
            check(letGo, want.letGo, "letGo");
            check(hit, want.hit, "hit");
            check(respawned, want.respawned, "respawned");
            check(collectedEnergy, want.collectedEnergy, "collectedEnergy");
            check(collectedScore, want.collectedScore, "collectedScore");
            check(thrown, want.thrown, "thrown");
            check(chained, want.chained, "chained");
            check(turnedBullets, want.turnedBullets, "turnedBullets");
            check(droneHeld, want.droneHeld, "droneHeld");
            check(fixed, want.fixed, "fixed");
            check(turnedList, want.turnedList, "turnedList");
            return missing;
        }
    };

    // The type's own anchor is on layer 11.
    bool Thrown(std::int32_t mode) const {
        switch (mode) {
            case 0:
                return CountOf<AnchorShot>(TaskLayer::Anchor) != 0;
            case 1:
                return CountOf<Bomb>(TaskLayer::Anchor) != 0;
            case 2:
                return CountOf<RingAnchor>(TaskLayer::Anchor) != 0;
            // For the other modes it is enough that the anchor exists. The drone counts only while
            // Hunting, so one that is merely present or Holding does not pass as thrown.
            case 3: {
                const DeviceAnchor* drone = FirstOf<DeviceAnchor>(TaskLayer::Anchor);
                return drone != nullptr && drone->mode == DeviceAnchor::Hunting;
            }
            default:
                return CountOf<TargetAnchor>(TaskLayer::Anchor) != 0;
        }
    }
    bool AnyBulletDeflected() const {
        // The task list runs on from one layer into the next, so the walk has to stop at the first
        // task of another layer as well as at the end.
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
             t = t->next) {
            if (auto* bullet = dynamic_cast<BulletBase*>(t); bullet != nullptr && bullet->deflected != 0) return true;
        }
        return false;
    }
    bool ChainedBomb() const {
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::Anchor); t != nullptr && t->layer == TaskLayer::Anchor;
             t = t->next) {
            // A bomb with big set does not count, so a lone big bomb leaves the chained flag
            // false.
            if (auto* bomb = dynamic_cast<Bomb*>(t); bomb != nullptr && bomb->big == 0) return true;
        }
        return false;
    }

    // The scene of the mode run on the bytes, with `noise` extra draws of
    // the presentation generator every frame.
    Seen Run(std::int32_t mode, const std::vector<std::uint8_t>& bytes, std::int32_t noise) {
        ResetScene();
        play().mode = static_cast<std::uint8_t>(mode);
        // With noise 0 no task is added at all, so the noisy run also differs from the quiet one
        // by a task on the System layer.
        if (noise != 0) tasks().CreateBack<PresentationNoise>(TaskLayer::System, noise);
        EXPECT_TRUE(playscene::BuildShipScene(tasks(), mode));
        Input(bytes);
        Seen seen;
        // The pointer is fetched once and kept for the whole run. Death and respawn are read as
        // state changes of this same object.
        PlayerBase* ship = FirstOf<PlayerBase>(TaskLayer::Player);
        float lastX = ship->x;
        std::uint16_t lastEnergy = play().current.energy;
        PlayerState lastState = ship->state;
        // Starting from kFree keeps the first frame from counting as a turned list, since there is
        // no earlier first entry to compare with.
        std::int32_t lastFirst = AnchorEntry::kFree;
        for (std::size_t f = 0; f < bytes.size(); ++f) {
            // Read before the step, so a frame that drains energy and also lets the anchor go
            // still counts as drained.
            const bool anchoredBefore = !ship->anchors.Empty();
            // The cast is valid only for a Player3, so the mode test must stay on its left.
            const bool ringBefore = mode == 2 && static_cast<Player3*>(ship)->RingOpen();
            Step();
            const std::uint32_t sounds = LastSounds();
            // A change of x while the player has no control, as may happen around a respawn, is
            // not taken for steering.
            seen.moved |= ship->Controllable() && ship->x != lastX;
            seen.firedNormal |= CountOf<ShotBase>(TaskLayer::Shot) != 0;
            seen.firedAnchored |= CountOf<ShotBase>(TaskLayer::AnchoredShot) != 0;
            seen.anchored |= !ship->anchors.Empty();
            seen.attached |= (sounds & (1u << SoundEffectId::AnchorHit)) != 0;
            seen.severalAnchored |= ship->anchors.LastIndex() >= 1;
            // Energy falling by itself proves nothing; the drop counts only if an anchor was held
            // or the ring was open when the frame began.
            seen.drained |= (anchoredBefore || ringBefore) && play().current.energy < lastEnergy;
            seen.letGo |= (sounds & (1u << SoundEffectId::AnchorCancel)) != 0;
            seen.hit |= ship->state == PlayerState::Dead;
            seen.respawned |= lastState == PlayerState::Dead && ship->state == PlayerState::Respawn;
            seen.collectedEnergy |= (sounds & (1u << SoundEffectId::EnergyItem)) != 0;
            seen.collectedScore |= (sounds & (1u << SoundEffectId::ScoreItem)) != 0;
            seen.thrown |= Thrown(mode);
            seen.chained |= ChainedBomb();
            seen.turnedBullets |= AnyBulletDeflected();
            if (const DeviceAnchor* drone = FirstOf<DeviceAnchor>(TaskLayer::Anchor)) {
                seen.droneHeld |= drone->mode == DeviceAnchor::Holding;
            }
            seen.fixed |= ship->weapon != PlayerBase::kNoWeapon;
            // Button 1 with two anchored: the first entry goes to the end.
            const std::int32_t first = ship->anchors.entries[0].serialId;
            // With ids 5 and 9 anchored, a turn gives 9 and 5: the first entry changed and the old
            // first is now last. If entry 5 had simply been released, the first would change too,
            // but 5 would no longer be at the end.
            seen.turnedList |= ship->anchors.LastIndex() >= 1 && lastFirst != AnchorEntry::kFree &&
                               first != lastFirst && ship->anchors.entries[ship->anchors.LastIndex()].serialId == lastFirst;
            // The last values are stored after all the checks; moved any earlier, each comparison
            // would be of a value with itself.
            lastFirst = first;
            lastX = ship->x;
            lastEnergy = play().current.energy;
            lastState = ship->state;
        }
        return seen;
    }
};

TEST_F(ShipScene, EachShipFlownByAnInputFileDoesEverythingItsTypeDoesAndItsHashesFollowPlayAlone) {
    Seen all;
    all.moved = all.firedNormal = all.firedAnchored = all.anchored = all.attached = all.hit = all.respawned =
        all.collectedEnergy = all.collectedScore = all.thrown = true;
    struct Case {
        const char* what;
        std::int32_t mode;
        Seen want;
    };
    // Each mode starts from the flags common to all five and adds only what is particular to it.
    Seen anchor = all, bomb = all, circle = all, device = all, fixed = all;
    anchor.drained = anchor.letGo = true;
    bomb.severalAnchored = bomb.chained = bomb.turnedList = true;
    circle.severalAnchored = circle.drained = circle.letGo = circle.turnedBullets = circle.turnedList = true;
    device.drained = device.letGo = device.droneHeld = true;
    fixed.fixed = true;
    const Case cases[] = {
        {"Anchor", 0, anchor}, {"Bomb", 1, bomb}, {"Circle", 2, circle}, {"Device", 3, device}, {"Fixed", 4, fixed},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.File("ship" + std::to_string(c.mode) + ".input");
        ASSERT_TRUE(WriteFile(file, playscene::ShipSceneInput(c.mode)));
        const std::vector<std::uint8_t> bytes = ReadFile(file);
        // One byte drives one frame, so the file length is also the number of frames and of hashes
        // compared below.
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(ShipSceneDirector::kPeriod));

        const Seen seen = Run(c.mode, bytes, 0);
        EXPECT_EQ(seen.Missing(c.want), "") << c.what;
        // Reads the play state left by the run just made, so it has to come before the next Run
        // resets the scene.
        EXPECT_GT(play().current.crystal, 0u) << c.what;

        const std::vector<std::uint64_t> quiet = hashes;
        Run(c.mode, bytes, 7);
        ASSERT_EQ(hashes.size(), quiet.size()) << c.what;
        for (std::size_t f = 0; f < quiet.size(); ++f) {
            // ASSERT stops at the first differing frame; the later ones would only repeat the same
            // divergence.
            ASSERT_EQ(hashes[f], quiet[f]) << c.what << ", frame " << f;
        }
        // A different input changes the course from its frame on.
        std::vector<std::uint8_t> other = bytes;
        // Frames 0 to 69 get the same bytes as before and must hash alike. The check needs byte 70
        // to differ from Left in the original input, and the ship to respond to it at once.
        other[70] = InputBits::Left;
        Run(c.mode, other, 0);
        std::size_t first = 0;
        while (first < quiet.size() && hashes[first] == quiet[first]) ++first;
        EXPECT_EQ(first, 70u) << c.what;
    }
}

}  // namespace
