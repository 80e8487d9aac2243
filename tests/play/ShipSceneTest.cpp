// The Anchor ship flown by an input file through GameState::UpdateFrame
// among the ship scene's enemies, bullets and medals: everything the ship
// does happens, and the play-state hash follows play alone.
#include <gtest/gtest.h>

#include <vector>

#include "PlaySceneFixture.h"
#include "play/AnchorShot.h"
#include "support/TempDir.h"
#include "support/play/ShipScene.h"
#include "weapons/Shot.h"

namespace {

class ShipScene : public PlaySceneFixture {
public:
    // What the ship was seen doing, frame by frame.
    struct Seen {
        bool moved = false, firedNormal = false, firedAnchored = false, threw = false, attached = false,
             drained = false, cancelled = false, hit = false, respawned = false, collectedEnergy = false,
             collectedScore = false;
    };

    // The scene run on the bytes of the file, with `noise` extra draws of the
    // presentation generator every frame.
    Seen Run(const std::vector<std::uint8_t>& bytes, std::int32_t noise) {
        ResetScene();
        if (noise != 0) tasks().CreateBack<PresentationNoise>(TaskLayer::System, noise);
        EXPECT_TRUE(playscene::BuildShipScene(tasks(), 0));
        Input(bytes);
        Seen seen;
        PlayerBase* ship = FirstOf<PlayerBase>(TaskLayer::Player);
        float lastX = ship->x;
        std::uint16_t lastEnergy = play().current.energy;
        PlayerState lastState = ship->state;
        for (std::size_t f = 0; f < bytes.size(); ++f) {
            Step();
            const std::uint32_t sounds = LastSounds();
            seen.moved |= ship->Controllable() && ship->x != lastX;
            seen.firedNormal |= CountOf<Shot>(TaskLayer::Shot) != 0;
            seen.firedAnchored |= CountOf<ShotBase>(TaskLayer::AnchoredShot) != 0;
            seen.threw |= CountOf<AnchorShot>(AnchorShot::kLayer) != 0;
            seen.attached |= (sounds & (1u << SoundEffectId::AnchorHit)) != 0;
            seen.drained |= !ship->anchors.Empty() && play().current.energy < lastEnergy;
            seen.cancelled |= (sounds & (1u << SoundEffectId::AnchorCancel)) != 0;
            seen.hit |= ship->state == PlayerState::Dead;
            seen.respawned |= lastState == PlayerState::Dead && ship->state == PlayerState::Respawn;
            seen.collectedEnergy |= (sounds & (1u << SoundEffectId::EnergyItem)) != 0;
            seen.collectedScore |= (sounds & (1u << SoundEffectId::ScoreItem)) != 0;
            lastX = ship->x;
            lastEnergy = play().current.energy;
            lastState = ship->state;
        }
        return seen;
    }
};

TEST_F(ShipScene, TheShipFlownByAnInputFileDoesEverythingAndItsHashesFollowPlayAlone) {
    TempDir dir;
    const std::string file = dir.File("ship.input");
    ASSERT_TRUE(WriteFile(file, playscene::ShipSceneInput()));
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(ShipSceneDirector::kPeriod));

    const Seen seen = Run(bytes, 0);
    EXPECT_TRUE(seen.moved);
    EXPECT_TRUE(seen.firedNormal);
    EXPECT_TRUE(seen.firedAnchored);
    EXPECT_TRUE(seen.threw);
    EXPECT_TRUE(seen.attached);
    EXPECT_TRUE(seen.drained);
    EXPECT_TRUE(seen.cancelled);
    EXPECT_TRUE(seen.hit);
    EXPECT_TRUE(seen.respawned);
    EXPECT_TRUE(seen.collectedEnergy) << "the shield's items";
    EXPECT_TRUE(seen.collectedScore) << "the anchored weapon's";
    EXPECT_GT(play().current.crystal, 0u);

    const std::vector<std::uint64_t> quiet = hashes;
    Run(bytes, 7);
    ASSERT_EQ(hashes.size(), quiet.size());
    for (std::size_t f = 0; f < quiet.size(); ++f) {
        ASSERT_EQ(hashes[f], quiet[f]) << "frame " << f;
    }
    // A different input changes the course from its frame on.
    std::vector<std::uint8_t> other = bytes;
    other[70] = InputBits::Left;
    Run(other, 0);
    std::size_t first = 0;
    while (first < quiet.size() && hashes[first] == quiet[first]) ++first;
    EXPECT_EQ(first, 70u);
}

}  // namespace
