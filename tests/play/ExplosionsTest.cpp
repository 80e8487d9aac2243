// Explosions and debris: every member's life, the phases of the sprites,
// the six patterns and the set, the sparks, the pieces (an odd count
// included) and the dust, and the three small sprite draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ExplosionSpawners.h"
#include "play/SpriteDraws.h"

namespace {

// Puts the generator where its next draw is `value`.
void NextDrawWillBe(std::uint32_t value) {
    RandomState& s = RandomState::Global();
    // In a xorshift step the term built from x vanishes when x is 0, which leaves w ^ (w >> 19).
    // Putting in w = value ^ (value >> 19) gives value back, because a second shift by 19 pushes
    // out all 32 bits. The other state words are left alone, so just the first draw is fixed.
    s.x = 0;
    s.w = value ^ (value >> 19);
}

class Explosions : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UsePatternSheets();
    }
    // The small explosions of layer 5 in chain order.
    std::vector<SmallExplosionEffect*> Smalls() const {
        std::vector<SmallExplosionEffect*> out;
        // The layer also holds the spawners and marker tasks, so the type check picks out the
        // small explosions and keeps their order.
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            if (auto* e = dynamic_cast<SmallExplosionEffect*>(t)) out.push_back(e);
        }
        return out;
    }
};

TEST_F(Explosions, EveryMemberLivesItsFixedNumberOfUpdates) {
    struct Case {
        const char* what;
        // A function and not a ready task, because the task must be created after the scene has
        // been reset for its case.
        std::function<Task*(TaskManager&)> make;
        int updates;
    };
    const auto at = [](auto make) { return make; };
    // For the sprites the life is frames per phase times phases: 2 * 14 = 28 for the small
    // explosion, 3 * 16 = 48 for the explosion and the smoke, 4 * 16 = 64 for the large one.
    const Case cases[] = {
        {"small explosion", at([](TaskManager& t) { return t.CreateBack<SmallExplosionEffect>(5, 50.0f, 50.0f, 0.0f, 1.0f); }), 28},
        {"explosion", at([](TaskManager& t) { return t.CreateBack<ExplosionEffect>(5, 50.0f, 50.0f, 0.0f, 1.0f); }), 48},
        {"large explosion", at([](TaskManager& t) { return t.CreateBack<LargeExplosionEffect>(5, 50.0f, 50.0f, 0.0f, 1.0f); }), 64},
        {"smoke", at([](TaskManager& t) { return t.CreateBack<SmokeEffect>(5, 50.0f, 50.0f, 0.0f, 1.0f); }), 48},
        {"explosion set", at([](TaskManager& t) { return t.CreateBack<ExplosionSet>(5, 50.0f, 50.0f); }), 8},
        {"sparks", at([](TaskManager& t) { return t.CreateBack<ExplosionParticle>(5, 50.0f, 50.0f); }), 48},
        {"pieces", at([](TaskManager& t) { return t.CreateBack<BrokenPieces>(5, 4, 50.0f, 50.0f); }), 128},
        {"dust", at([](TaskManager& t) { return t.CreateBack<BrokenPiecesParticle>(5, 50.0f, 50.0f); }), 64},
    };
    for (const Case& c : cases) {
        ResetScene();
        Task* t = c.make(tasks());
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(UpdatesToLive(*t), c.updates) << c.what;
    }
    for (std::uint32_t pattern = 0; pattern < 6; ++pattern) {
        ResetScene();
        // The constructor takes its pattern from the next draw, so nothing may draw a random
        // number between this line and the creation.
        NextDrawWillBe(pattern);
        VuruvozExplosion* v = tasks().CreateBack<VuruvozExplosion>(5, 50.0f, 50.0f);
        EXPECT_EQ(v->pattern, pattern);
        // Pattern 0 makes its whole burst in one update and ends there; the others are spread over
        // eight.
        EXPECT_EQ(UpdatesToLive(*v), pattern == 0 ? 1 : 8) << "pattern " << pattern;
    }
}

TEST_F(Explosions, TheSpritesRunThroughTheirPhasesDriftingAndSlowing) {
    struct Case {
        const char* what;
        std::function<GameObject*(TaskManager&)> make;
        int size, framesPerPhase, phases;
        std::function<std::pair<int, int>(int)> cell;  // the cell of phase p
        float damping;
    };
    // The large explosion's cells wrap after eight to a row: phase 9 lies at x 512 + 64 = 576, y
    // 128 + 64 = 192. The other three keep their phases in one row.
    const Case cases[] = {
        {"small", [](TaskManager& t) { return t.CreateBack<SmallExplosionEffect>(5, 96.0f, 72.0f, 0.0f, 0.5f); }, 16, 2,
         14, [](int p) { return std::make_pair(256 + 16 * p, 208); }, 0.95f},
        {"explosion", [](TaskManager& t) { return t.CreateBack<ExplosionEffect>(5, 96.0f, 72.0f, 0.0f, 0.5f); }, 32, 3,
         16, [](int p) { return std::make_pair(32 * p, 144); }, 0.95f},
        {"large", [](TaskManager& t) { return t.CreateBack<LargeExplosionEffect>(5, 96.0f, 72.0f, 0.0f, 0.5f); }, 64, 4,
         16, [](int p) { return std::make_pair(512 + 64 * (p % 8), 128 + 64 * (p / 8)); }, 0.96f},
        {"smoke", [](TaskManager& t) { return t.CreateBack<SmokeEffect>(5, 96.0f, 72.0f, 0.0f, 0.5f); }, 16, 3, 16,
         [](int p) { return std::make_pair(256 + 16 * p, 192); }, 0.95f},
    };
    gs.config.battleReport[BattleReportCounters::PlayTime] = 1;  // smoke shows on odd frames
    for (const Case& c : cases) {
        ResetScene();
        GameObject* e = c.make(tasks());
        std::vector<int> shown;
        float x = 96.0f, vx = 0.5f;
        // Drawing comes before the update so that frame 0 is seen, and the loop ends before a dead
        // sprite would be drawn.
        while (e->state != TaskState::Dead) {
            DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
            const int p = e->frame / c.framesPerPhase;
            const auto [cellX, cellY] = c.cell(p);
            // The screen position is the centre less half the sprite, and 16 less again in x: a
            // 16-pixel sprite at x 96 starts at 72. The cast cuts the finished sum, so the
            // fraction has to be carried up to that point.
            const int left = static_cast<int>(e->x - static_cast<float>(c.size / 2) - 16.0f);
            const int top = static_cast<int>(e->y - static_cast<float>(c.size / 2));
            EXPECT_TRUE(ScreenShows(gs.commonSheet, cellX, cellY, c.size, c.size, left, top))
                << c.what << ", frame " << e->frame;
            // A phase is appended whenever it differs from the last one, so a phase that was
            // skipped or came back later would make the list differ from 0, 1, 2 and so on.
            if (shown.empty() || shown.back() != p) shown.push_back(p);
            e->Update();
            // The move uses the velocity from before the damping. With the two lines swapped, the
            // exact comparison would fail on the first frame.
            x += vx;
            vx *= c.damping;
            EXPECT_EQ(e->x, x) << c.what;
            EXPECT_EQ(e->vx, vx) << c.what;
        }
        std::vector<int> all;
        for (int p = 0; p < c.phases; ++p) all.push_back(p);
        EXPECT_EQ(shown, all) << c.what << ": every phase once, in order";
    }
}

TEST_F(Explosions, SmokeIsInvisibleWhileThePlayTimeCounterIsEven) {
    // The smoke is never updated, so its own frame stays the same and the play time counter is the
    // one thing that changes between draws.
    SmokeEffect smoke(96.0f, 72.0f, 0.0f, 0.0f);
    for (std::uint32_t playTime : {0u, 1u, 2u, 3u}) {
        gs.config.battleReport[BattleReportCounters::PlayTime] = playTime;
        ClearScreen();
        smoke.Draw();
        EXPECT_EQ(LitPixels() > 0, playTime % 2 == 1) << "play time " << playTime;
    }
}

TEST_F(Explosions, EachPatternMakesItsSmallExplosionsAtTheBackOfLayerFive) {
    struct Case {
        std::uint32_t pattern;
        int explosions;
        const char* what;
    };
    const Case cases[] = {
        {0, 8, "a burst of eight in the first update"},
        {1, 8, "one a frame along a wandering chain"},
        {2, 4, "one on each even frame"},
        {3, 2, "one on frames 0 and 4"},
        {4, 8, "one a frame along its angle"},
        {5, 16, "a pair a frame"},
    };
    for (const Case& c : cases) {
        ResetScene();
        // The marker separates the spawner in front from what is added at the back. If the
        // spawner's next task is still the marker at the end, no explosion was put between them.
        IdleTask* marker = tasks().CreateBack<IdleTask>(TaskLayer::Effect);
        NextDrawWillBe(c.pattern);
        VuruvozExplosion* v = tasks().CreateFront<VuruvozExplosion>(TaskLayer::Effect, 60.0f, 70.0f);
        std::vector<int> perFrame;
        int total = 0;
        while (v->state != TaskState::Dead) {
            v->Update();
            // Only the spawner is updated here, so the explosions do not age or leave the layer.
            // The growth of the total is therefore the number made in this update.
            const int now = static_cast<int>(Smalls().size());
            perFrame.push_back(now - total);
            total = now;
        }
        EXPECT_EQ(total, c.explosions) << c.what;
        EXPECT_EQ(tasks().FirstInLayer(TaskLayer::Effect), v) << c.what << ": all behind the marker";
        EXPECT_EQ(v->next, marker) << c.what;
        // Indexed by the pattern number, so the rows must stay in pattern order.
        const std::vector<int> expected[] = {
            {8}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0},
            {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2},
        };
        EXPECT_EQ(perFrame, expected[c.pattern]) << c.what;
    }
}

TEST_F(Explosions, TheBurstSpreadsEightAtRisingSpeedsAndTheSpinningPairStaysOpposite) {
    // Pattern 0: speeds i * r with r in [0.5, 1], all from the point.
    NextDrawWillBe(0);
    VuruvozExplosion* burst = tasks().CreateBack<VuruvozExplosion>(5, 60.0f, 70.0f);
    burst->Update();
    std::vector<SmallExplosionEffect*> s = Smalls();
    ASSERT_EQ(s.size(), 8u);
    // Explosion i flies at i * r, so the second one shows r itself. The first stands still, and
    // the eighth flies at 7r, between 3.5 and 7.
    const float r = std::hypot(s[1]->vx, s[1]->vy);
    EXPECT_GE(r, 0.5f);
    EXPECT_LE(r, 1.0f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s[i]->x, 60.0f);
        EXPECT_NEAR(std::hypot(s[i]->vx, s[i]->vy), static_cast<float>(i) * r, 1e-4f) << i;
    }

    // Pattern 5: still pairs at `distance` on opposite sides, turning by
    // `turn` each frame.
    ResetScene();
    NextDrawWillBe(5);
    VuruvozExplosion* pair = tasks().CreateBack<VuruvozExplosion>(5, 60.0f, 70.0f);
    EXPECT_GE(pair->distance, 8.0f);
    EXPECT_LE(pair->distance, 24.0f);
    EXPECT_GE(std::fabs(pair->turn), 45.0f);
    EXPECT_LE(std::fabs(pair->turn), 225.0f);
    // Saved before the update, which places the pair at this angle and then adds the turn.
    const float angle = pair->angle;
    pair->Update();
    s = Smalls();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0]->x + s[1]->x, 120.0f, 1e-3f) << "opposite";
    EXPECT_NEAR(std::hypot(s[0]->x - 60.0f, s[0]->y - 70.0f), pair->distance, 1e-3f);
    EXPECT_EQ(s[0]->vx, 0.0f);
    EXPECT_EQ(pair->angle, angle + pair->turn);

    // Pattern 2: on frame f at distance 3f, flying outward at speed 1.
    ResetScene();
    NextDrawWillBe(2);
    VuruvozExplosion* ring = tasks().CreateBack<VuruvozExplosion>(5, 60.0f, 70.0f);
    // The explosions themselves are not updated, so they still stand where they were made: frames
    // 0, 2, 4 and 6 at distance 3f give 0, 6, 12 and 18, or 6 times the index.
    for (int f = 0; f < 8; ++f) ring->Update();
    s = Smalls();
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float out = std::hypot(s[i]->x - 60.0f, s[i]->y - 70.0f);
        EXPECT_NEAR(out, 6.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(std::hypot(s[i]->vx, s[i]->vy), 1.0f, 1e-5f);
    }
}

TEST_F(Explosions, TheSetBurstsOnFramesZeroThreeAndSixAtTheFrontOfLayerFive) {
    // Created before the set, so the set stands behind it. What is put at the front of the layer
    // comes ahead of the marker, and the walk below can end on reaching it.
    IdleTask* marker = tasks().CreateBack<IdleTask>(TaskLayer::Effect);
    ExplosionSet* set = tasks().CreateBack<ExplosionSet>(TaskLayer::Effect, 60.0f, 70.0f);
    std::vector<int> made;
    std::vector<float> speeds;
    std::size_t total = 0;
    while (set->state != TaskState::Dead) {
        set->Update();
        std::vector<const ExplosionEffect*> front;  // newest first
        for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != marker; t = t->next) {
            const auto* e = dynamic_cast<const ExplosionEffect*>(t);
            ASSERT_NE(e, nullptr) << "all in front";
            front.push_back(e);
        }
        made.push_back(static_cast<int>(front.size() - total));
        // New explosions go to the front, so the first size - total entries are the ones from this
        // update; older ones follow and are already recorded.
        for (std::size_t i = 0; i < front.size() - total; ++i) {
            speeds.push_back(std::hypot(front[i]->vx, front[i]->vy));
        }
        total = front.size();
    }
    EXPECT_EQ(made, (std::vector<int>{4, 0, 0, 4, 0, 0, 1, 0}));
    ASSERT_EQ(speeds.size(), 9u);
    // The first burst of four flies at 2 and the second at 1. The ninth speed belongs to the
    // single explosion of frame 6, checked through the front of the layer below.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(speeds[i], i < 4 ? 2.0f : 1.0f, 1e-5f) << i;
    const auto* rising = static_cast<ExplosionEffect*>(tasks().FirstInLayer(TaskLayer::Effect));
    EXPECT_EQ(rising->vy, -0.25f) << "straight up";
    EXPECT_NEAR(rising->vx, 0.0f, 1e-6f);
    EXPECT_EQ(set->x, 60.0f) << "the set stands still";
}

TEST_F(Explosions, SparksTrailTheirLastPointsInColourFourUntilFrame48) {
    ExplosionParticle sparks(96.0f, 72.0f);
    for (const TrailParticle& p : sparks.sparks) {
        EXPECT_LT(p.counter, 25);
        EXPECT_LE(std::hypot(p.vx, p.vy), 8.0001f);
        for (int i = 0; i < TrailParticle::kPoints; ++i) EXPECT_EQ(p.x[i], 96.0f);
    }
    // Four sparks in rows 10 pixels apart, flying right; one of them is
    // already at frame 47.
    for (int i = 0; i < ExplosionParticle::kSparks; ++i) {
        InitTrailParticle(sparks.sparks[i], 96.0f, 20.0f + 10.0f * static_cast<float>(i), 0.0f, 2.0f);
        // Set after the initialisation so that it cannot be overwritten. The spark at 47 reaches
        // 48 on the first update and is gone by the time of the draw.
        sparks.sparks[i].counter = i == 1 ? 47 : 0;
    }
    float x = 96.0f, vx = 2.0f;
    // Four updates push the starting point to the last of the five trail places. The steps of 2,
    // 1.9, 1.805 and about 1.71 pixels keep the five points on separate pixels, so they can be
    // counted.
    for (int f = 0; f < 4; ++f) {
        sparks.Update();
        x += vx;
        vx *= 0.95f;
    }
    EXPECT_EQ(sparks.sparks[0].x[0], x);
    EXPECT_EQ(sparks.sparks[0].x[4], 96.0f);
    ClearScreen();
    sparks.Draw();
    const std::vector<int> colours = ColourCounts();
    EXPECT_EQ(colours[4], 3 * 5) << "five points each; the spark past frame 48 is gone";
    EXPECT_EQ(colours[0] + colours[4], 160 * 144);
}

TEST_F(Explosions, PiecesAreAtMostSixAndAnOddCountStartsEveryPiece) {
    struct Case {
        std::int32_t count;
        std::int32_t pieces;
        std::int32_t firstGroup;
    };
    // The count is capped at 6 but not raised from below, so -3 stays -3 and stands for no pieces.
    // The first group has half the pieces rounded down: 5 splits into 2 and 3, and 1 puts its
    // single piece in the second group.
    const Case cases[] = {{9, 6, 3}, {6, 6, 3}, {5, 5, 2}, {1, 1, 0}, {2, 2, 1}, {0, 0, 0}, {-3, -3, 0}};
    for (const Case& c : cases) {
        // Built over memory full of garbage, as a reused pool block is.
        alignas(BrokenPieces) unsigned char block[sizeof(BrokenPieces)];
        // With every byte 0xFF an unset float reads as NaN and an unset integer as -1, so a piece
        // the constructor skipped fails the checks below.
        std::memset(block, 0xFF, sizeof block);
        auto* pieces = ::new (block) BrokenPieces(c.count, 50.0f, 60.0f);
        EXPECT_EQ(pieces->count, c.pieces) << "count " << c.count;
        std::vector<float> directions;
        for (std::int32_t i = 0; i < c.pieces; ++i) {
            const BrokenPieces::Piece& p = pieces->pieces[i];
            SCOPED_TRACE("count " + std::to_string(c.count) + ", piece " + std::to_string(i));
            EXPECT_EQ(p.x, 50.0f);
            EXPECT_EQ(p.y, 60.0f);
            const float speed = std::hypot(p.vx, p.vy);
            EXPECT_GE(speed, 1.9999f);
            EXPECT_LE(speed, 5.0001f);
            EXPECT_GE(p.frame, 0);
            EXPECT_LT(p.frame, 85);
            EXPECT_GE(p.anim, 0);
            EXPECT_LT(p.anim, 80);
            directions.push_back(Atan2Deg(p.vy, p.vx));
        }
        // The pieces of a group fly within 16 degrees of each other.
        const auto sameGroup = [&](std::size_t a, std::size_t b) {
            // Takes the shorter way round the circle: directions of 179 and -179 differ by 358,
            // which becomes 2.
            float d = std::fmod(std::fabs(directions[a] - directions[b]), 360.0f);
            return std::min(d, 360.0f - d) <= 16.001f;
        };
        // Compares the rest of the second group with its first piece. The last index is where an
        // odd count shows, such as piece 4 of 5.
        for (std::int32_t i = c.firstGroup + 1; i < c.pieces; ++i) {
            EXPECT_TRUE(sameGroup(static_cast<std::size_t>(c.firstGroup), static_cast<std::size_t>(i)))
                << "count " << c.count << ": piece " << i << " is one of the second group";
        }
        // Nothing is asserted afterwards; the update and the draw are run so that the counts 0 and
        // -3 pass through both loops as well.
        pieces->Update();
        ClearScreen();
        pieces->Draw();
        // Placement new built the object in a local buffer, so its destructor has to be called by
        // hand.
        pieces->~BrokenPieces();
    }
}

TEST_F(Explosions, PiecesTumbleEveryFrameBlinkInTheirSecondHalfAndStopAt128) {
    BrokenPieces pieces(1, 96.0f, 72.0f);
    BrokenPieces::Piece& p = pieces.pieces[0];
    // Without velocity the piece stays in one place, and the same screen position serves for all
    // eight steps.
    p.vx = 0.0f;
    p.vy = 0.0f;
    p.frame = 60;
    p.anim = 78;
    struct Step {
        std::int32_t frame;  // the piece's frame when drawn
        bool shown;
        std::int32_t cell;  // anim / 5
    };
    // The cell is anim / 5 with anim wrapping at 80: 78 and 79 give 15, 80 becomes 0, and 85
    // becomes 5, which is cell 1. From frame 64 on, the piece shows on odd frames.
    const Step steps[] = {{60, true, 15}, {61, true, 15}, {62, true, 0}, {63, true, 0}, {64, false, 0},
                          {65, true, 0},  {66, false, 0}, {67, true, 1}};
    for (const Step& s : steps) {
        ASSERT_EQ(p.frame, s.frame);
        ClearScreen();
        pieces.Draw();
        EXPECT_EQ(ScreenShows(gs.commonSheet, 16 * s.cell, 128, 16, 16, 72, 64), s.shown) << "frame " << s.frame;
        if (!s.shown) {
            EXPECT_EQ(LitPixels(), 0);
        }
        pieces.Update();
    }
    EXPECT_EQ(p.anim, (78 + 8) % 80) << "it tumbled while hidden";
    p.frame = 127;
    pieces.Update();
    EXPECT_EQ(p.frame, 128);
    pieces.Update();
    EXPECT_EQ(p.frame, 128) << "a piece stops at 128";
    ClearScreen();
    pieces.Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Explosions, DustIsSixteenGrainsOfEightOrTen) {
    BrokenPiecesParticle dust(96.0f, 72.0f);
    for (const Particle& p : dust.particles) {
        const float speed = std::hypot(p.vx, p.vy);
        EXPECT_GE(speed, 0.9999f);
        EXPECT_LE(speed, 9.0001f);
        EXPECT_LT(p.frame, 33);
    }
    int tens = 0, eights = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < BrokenPiecesParticle::kParticles; ++i) {
            // Grains 9 pixels apart run from screen x 10 to 145, all inside the 160-pixel width
            // and none on top of another, so 16 lit pixels mean 16 grains.
            dust.particles[i] = Particle{10.0f + 16.0f + 9.0f * static_cast<float>(i), 50.0f, 0.0f, 0.0f, 0};
        }
        ClearScreen();
        dust.Draw();
        const std::vector<int> colours = ColourCounts();
        EXPECT_EQ(colours[8] + colours[10], 16);
        tens += colours[10];
        eights += colours[8];
    }
    // One in four of 640 grains would be 160. The bound of 80 is half that, which leaves wide room
    // for chance.
    EXPECT_GT(tens, 40 * 16 / 8) << "about one in four glows";
    EXPECT_GT(eights, tens);
}

TEST_F(Explosions, TheSmallSpriteDrawsPlaceTheirCellsOnThePoint) {
    // The direction sprite: one of 32 headings from (0, 64), flickering
    // among three rows, centred.
    struct Heading {
        float angle;
        int cell;
    };
    // A heading covers 360 / 32 = 11.25 degrees and the angle is rounded to the nearest. Half a
    // step, 5.625, goes up to cell 1; 354.375 is 31.5 steps, which rounds to 32 and wraps to 0;
    // -90 counts as 270 and gives 24.
    for (const Heading h : {Heading{0, 0}, Heading{90, 8}, Heading{-90, 24}, Heading{354.375f, 0}, Heading{5.625f, 1}}) {
        std::vector<int> rows(3, 0);
        for (int i = 0; i < 30; ++i) {
            ClearScreen();
            // The fractions test the truncation: 96.3 - 8 - 16 = 72.3 and 72.7 - 8 = 64.7 must
            // land on 72 and 64.
            DrawDirectionSprite(96.3f, 72.7f, h.angle);
            for (int row = 0; row < 3; ++row) {
                rows[row] += ScreenShows(gs.commonSheet, 16 * h.cell, 64 + 16 * row, 16, 16, 72, 64) ? 1 : 0;
            }
        }
        // A sum of 30 means that each draw matched one row. The product is above zero only if no
        // row was left out.
        EXPECT_EQ(rows[0] + rows[1] + rows[2], 30) << "angle " << h.angle;
        EXPECT_GT(rows[0] * rows[1] * rows[2], 0) << "angle " << h.angle << ": all three rows";
    }

    ClearScreen();
    DrawJetFlame(96.0f, 72.0f);
    // Half of 8 is 4, so the corner lies at 96 - 4 - 16 = 76 and 72 - 4 = 68.
    EXPECT_TRUE(ScreenShows(gs.enemySheet, 512, 0, 8, 8, 76, 68)) << "the enemy sheet's flame, centred";
    EXPECT_EQ(LitPixels(), 64);

    // The spark: the flame stretched to trunc(size), its corner at
    // trunc(point - size / 2).
    ClearScreen();
    DrawSpark(96.0f, 72.0f, 12.7f);
    EXPECT_EQ(LitPixels(), 144) << "12 x 12";
    // The corner uses the full size of 12.7. Half of the truncated 12 would give 74 and 66, so the
    // lit pixel at 73, 65 tells the two apart. Twelve pixels from there end at 84 and 76.
    EXPECT_NE(PixelAt(gs.screen, 73, 65), 0) << "trunc(96 - 6.35 - 16), trunc(72 - 6.35)";
    EXPECT_EQ(PixelAt(gs.screen, 72, 65), 0);
    EXPECT_EQ(PixelAt(gs.screen, 73, 64), 0);
    EXPECT_NE(PixelAt(gs.screen, 84, 76), 0);
    EXPECT_EQ(PixelAt(gs.screen, 85, 76), 0);
}

}  // namespace
