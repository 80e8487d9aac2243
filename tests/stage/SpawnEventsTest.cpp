/*
 * Runs the spawn events with ids 0 to 76 through the script runner and checks what they make, with
 * which arguments, and where the objects are linked. Recording doubles stand in for the enemy
 * classes: each object made adds a record to a shared log, which the fixture renders as text
 * together with the layers. Expectations are therefore strings, compared in order of making and in
 * order of linking. Later tests cover mirrored and ring layouts, searches for an earlier object,
 * failed or unregistered classes and a full pool. ResetScene separates the cases, since log,
 * layers and play state are shared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SpawnFixture.h"

namespace {

using Log = std::vector<std::string>;

// The argument lists of the forms, in the notation of the fixture.
const std::string kS = "(f0 f1 f2 f3 b4)";
// A letter with a number stands for a script parameter, and b4 is the low byte of parameter 4. A
// bare number is a constant that the event itself supplies.
const std::string kA = "(f0 f1 f2 f3 i4 i5 f6 b7)";
// The two B forms differ only in the constant after i4, so ids 1 and 2 make the same class with
// the opposite choice.
const std::string kB0 = "(f0 f1 f2 f3 i4 0 b5)";
const std::string kB1 = "(f0 f1 f2 f3 i4 1 b5)";
const std::string kC = "(f0 f1 f2 f3 i4 b5)";

// "older" is the task that stood in the layer before the event ran. Its place in the string shows
// whether an object was linked before or behind it. The defaults for layers 5 and 13 say that most
// ids leave them alone.
struct Case {
    std::int32_t id;
    Log log;                    // everything made, in the order it was made
    std::string layer2;         // layer 2 front to back afterwards
    std::string layer5 = "older";
    std::string layer13 = "older";
    std::vector<std::int32_t> before = {};  // ids run one frame earlier each
    std::size_t unlisted = 0;   // entries past `log`, checked in their own tests
};

// One object of form S, A, B or C at the back of layer 2.
Case Back(std::int32_t id, const std::string& made, const std::string& args) {
    // For id 0 this gives the log entry "FlySmall#0(f0 f1 f2 f3 i4 i5 f6 b7)" and the layer "older
    // FlySmall#0".
    return {id, {made + "#0" + args}, "older " + made + "#0"};
}
Case Front(std::int32_t id, const std::string& made, const std::string& args) {
    return {id, {made + "#0" + args}, made + "#0 older"};
}

// Expected result for each id. "#n" numbers the objects in the order they were made, and an
// argument "#n" refers to such an object, usually the parent: "Boss1Tail#6(#5)" hangs on the tail
// before it. Boss5Branch and the two shadow classes carry no number and use none up. In a layer
// string "#1..2" is an ascending run, and "#8..1" a descending one, where each new part was linked
// before the last. Making order and link order differ: id 25 makes its parent first but links both
// boosters ahead of it.
std::vector<Case> Cases() {
    // Ids 37, 38 and 41 to 43 look for an object made earlier, so 36 or 40 runs a frame before
    // them. Ids 32 and 33 list just their first two records; the other 99 and 56 are only counted
    // here.
    return {
        Back(0, "FlySmall", kA), Back(1, "FlySmall", kB0), Back(2, "FlySmall", kB1),
        Back(3, "FlySmall2", kA), Back(4, "FlySmall2", kB0), Back(5, "FlySmall2", kB1),
        Back(6, "FlySmall3", kA), Back(7, "FlySmall3", kB0), Back(8, "FlySmall3", kB1),
        Back(9, "FlySmall4", kA), Back(10, "FlySmall4", kB0), Back(11, "FlySmall4", kB1),
        Back(12, "FlySmall5", kA), Back(13, "FlySmall5", kB0), Back(14, "FlySmall5", kB1),
        Back(15, "EnemyZav2", kA), Back(16, "EnemyZav2", kB0), Back(17, "EnemyZav2", kB1),
        Back(18, "SkyPlane", kA), Back(19, "SkyPlane", kS),
        Back(20, "SkyPlane2", kA), Back(21, "SkyPlane2", kS),
        Back(22, "SkyPlaneMini", kA), Back(23, "SkyPlaneMini", kB0), Back(24, "SkyPlaneMini", kB1),
        {25,
         {"SemiBoss#0" + kS, "SemiBossBooster#1(#0 1)", "SemiBossBooster#2(#0 0)", "SemiBossWing#3(#0 1 0)",
          "SemiBossWing#4(#0 0 180)"},
         "older SemiBossBooster#1..2 SemiBoss#0 SemiBossWing#3..4"},
        {26,
         {"SemiBoss3_2#0" + kS, "SemiBoss3_2TailWing#1(#0 1)", "SemiBoss3_2TailWing#2(#0 0)",
          "SemiBoss3_2Wing#3(#0 1)", "SemiBoss3_2Wing#4(#0 0)", "SemiBoss3_2Tail#5(#0)"},
         "older SemiBoss3_2#0 SemiBoss3_2TailWing#1..2 SemiBoss3_2Wing#3..4 SemiBoss3_2Tail#5"},
        Front(27, "SemiBoss5_2", kS), Front(28, "SemiBoss5_2Sakura", kS),
        {29,
         {"SemiBoss6#0" + kS, "SemiBoss6Wing#1(#0 1)", "SemiBoss6Wing#2(#0 0)", "SemiBoss6Head#3(#0 0)"},
         "older SemiBoss6#0 SemiBoss6Wing#1..2 SemiBoss6Head#3"},
        {30,
         {"SemiBoss6#0" + kS, "SemiBoss6Wing#1(#0 1)", "SemiBoss6Wing#2(#0 0)", "SemiBoss6Head#3(#0 0)",
          "SemiBoss6Head#4(#0 96)", "SemiBoss6Head#5(#0 192)"},
         "older SemiBoss6#0 SemiBoss6Wing#1..2 SemiBoss6Head#3..5"},
        {31,
         {"Boss1#0" + kS, "Boss1Parts#1(#0 0)", "Boss1Parts#2(#0 1)", "Boss1PartsLarge#3(#0 0)",
          "Boss1PartsLarge#4(#0 1)", "Boss1Tail#5(#0)", "Boss1Tail#6(#5)", "Boss1Tail#7(#6)", "Boss1Tail#8(#7)",
          "Boss1Tail#9(#8)", "Boss1Wing#10(#0 1)", "Boss1Wing#11(#0 0)"},
         "Boss1Tail#9..5 older Boss1Parts#1..2 Boss1PartsLarge#3..4 Boss1#0 Boss1Wing#10..11"},
        {32, {"Boss2#0" + kS, "Boss2LargeParts#1(#0 0 32 0.75 1)"}, "older Boss2#0 Boss2LargeParts#1..100",
         "older", "older", {}, 99},
        {33, {"Boss3#0(f0 f1 f2 f3 b4 0)", "Boss3Gun#1(#0 1 -48 80 b4)"},
         "Boss3#0 Boss3RotateGun#57..56 Boss3GunLightning#55..54 Boss3Core#53 Boss3GunLightning#52..51"
         " Boss3Booster#50..46 Boss3Gun#45..40 Boss3Gun2#39 Boss3GunLightning#38 Boss3RotateGun#37"
         " Boss3Booster#36..35 Boss3GunLightning#34 Boss3Gun#33..28 Boss3Gun2#27..26 Boss3GunLightning#25"
         " Boss3RotateGun#24 Boss3Gun#23..19 Boss3Gun2#18..17 Boss3Gun#16..14 Boss3Booster#13..9 Boss3Gun#8..1"
         " older",
         "older", "older", {}, 56},
        Front(34, "Boss3_2", kS),
        {35,
         {"Boss4#0" + kS, "Boss4TopWing#1(#0 1)", "Boss4TopWing#2(#0 0)", "Boss4Wing#3(#0 1)",
          "Boss4WingBooster#4(#3 0 1)", "Boss4WingGun#5(#3 0 0)", "Boss4WingGun#6(#3 0 1)", "Boss4Wing#7(#0 0)",
          "Boss4WingBooster#8(#7 0 0)", "Boss4WingGun#9(#7 0 2)", "Boss4WingGun#10(#7 0 3)",
          "Boss4Booster#11(#0 1)", "Boss4Booster#12(#0 0)", "Boss4BottomWing#13(#0 1)",
          "Boss4BottomWing#14(#0 0)"},
         "Boss4BottomWing#14..13 Boss4Booster#12..11 Boss4#0 Boss4Wing#7 Boss4WingGun#10..9 Boss4WingBooster#8"
         " Boss4Wing#3 Boss4WingGun#6..5 Boss4WingBooster#4 Boss4TopWing#2..1 older"},
        {36, {"Boss5Branch(f0 f1 f2 f3 i4)"}, "Boss5Branch older"},
        {37, {"Boss5Branch(f0 f1 f2 f3 i4)", "Boss5Flower#0" + kS}, "Boss5Branch Boss5Flower#0 older", "older",
         "older", {36}},
        {38, {"Boss5Branch(f0 f1 f2 f3 i4)", "Boss5Bud#0" + kS}, "Boss5Branch Boss5Bud#0 older", "older", "older",
         {36}},
        {39,
         {"Boss5#0" + kS, "Boss5Hand#1(#0 0)", "Boss5Hand#2(#0 1)", "Boss5Hand#3(#0 2)", "Boss5Hand#4(#0 3)",
          "Boss5Uja#5(#0)"},
         "Boss5Uja#5 Boss5Hand#4..1 Boss5#0 older"},
        Front(40, "Boss6", kS),
        {41, {"Boss6#0" + kS, "Boss6Spider#1(#0 f0 f1 i2 b3)"}, "Boss6#0 Boss6Spider#1 older", "older", "older",
         {40}},
        {42, {"Boss6#0" + kS, "Boss6RotateGun#1(#0 f0 f1 1 i3 b4)"}, "Boss6#0 Boss6RotateGun#1 older", "older",
         "older", {40}},
        {43, {"Boss6#0" + kS, "Boss6LargeGun#1(#0 f0 f1 i2 b3)"}, "Boss6#0 Boss6LargeGun#1 older", "older",
         "older", {40}},
        {44, {"Boss6Shadow(f0 f1 f2 f3 i4)", "Boss6ShadowOverRender()"}, "older", "Boss6Shadow older",
         "Boss6ShadowOverRender older"},
        Front(45, "Boss6_2", kS), Front(46, "Boss7", kS),
        Back(47, "FlyMedium", kS), Back(48, "FlyMedium2", kS),
        Back(49, "FlyMedium3", kC), Back(50, "FlyMedium3", kA),
        Back(51, "FlyMedium4", kS),
        Back(52, "FlyMedium5", kC), Back(53, "FlyMedium5", kA),
        Back(54, "FlyMedium6", kC),
        {55,
         {"SnakeHead#0" + kA, "SnakeBody#1(#0 #0 f2)", "SnakeBody#2(#1 #0 f2)", "SnakeBody#3(#2 #0 f2)",
          "SnakeBody#4(#3 #0 f2)", "SnakeBody#5(#4 #0 f2)", "SnakeBody#6(#5 #0 f2)", "SnakeBody#7(#6 #0 f2)",
          "SnakeBody#8(#7 #0 f2)", "SnakeTail#9(#8 #0 f2)"},
         "SnakeTail#9 SnakeBody#8..1 SnakeHead#0 older"},
        {56,
         {"SnakeHead#0" + kC, "SnakeBody#1(#0 #0 f2)", "SnakeBody#2(#1 #0 f2)", "SnakeBody#3(#2 #0 f2)",
          "SnakeBody#4(#3 #0 f2)", "SnakeBody#5(#4 #0 f2)", "SnakeBody#6(#5 #0 f2)", "SnakeBody#7(#6 #0 f2)",
          "SnakeBody#8(#7 #0 f2)", "SnakeTail#9(#8 #0 f2)"},
         "SnakeTail#9 SnakeBody#8..1 SnakeHead#0 older"},
        {57,
         {"FlyLarge#0" + kS, "FlyLargeFrontWing#1(#0 1)", "FlyLargeFrontWing#2(#0 0)", "FlyLargeTailWing#3(#0 1)",
          "FlyLargeTailWing#4(#0 0)"},
         "FlyLargeTailWing#4..3 FlyLargeFrontWing#2..1 FlyLarge#0 older"},
        Back(58, "EnemyKite", kS),
        {59, {"EnemyKite2#0" + kS, "EnemyKite2Wing#1(#0 0)", "EnemyKite2Wing#2(#0 1)"},
         "older EnemyKite2Wing#1..2 EnemyKite2#0"},
        {60, {"EnemyKite3#0" + kS, "EnemyKite3Wing#1(#0 0)", "EnemyKite3Wing#2(#0 1)"},
         "older EnemyKite3Wing#1..2 EnemyKite3#0"},
        Back(61, "EnemyZav", "(f0 f1 f2 f3 1 b4)"), Back(62, "EnemyZav", "(f0 f1 f2 f3 0 b4)"),
        Back(63, "Pakapaka", kS),
        {64, {"Hanetsume#0" + kC, "HanetsumeWing#1(#0 1)", "HanetsumeWing#2(#0 0)"},
         "older Hanetsume#0 HanetsumeWing#1..2"},
        Back(65, "Kurage", kS), Back(66, "Sakana", "(f0 f1 f2 f3 f4 b5)"), Front(67, "Kirai", kS),
        Back(68, "KiraiCatcher", kC), Back(69, "EnemyRotateDress", kS),
        Front(70, "EnemyStoneSmall", "(f0 f1 f2 f3 i4 i5 f6 1 b7)"),
        Front(71, "EnemyStoneSmall", "(f0 f1 f2 f3 i4 i5 f6 0 b7)"),
        Back(72, "RockTracer", kS), Back(73, "RockTracer", kS), Back(74, "RockLittle", kS),
        Back(75, "RockSmall", kS), Back(76, "RockLarge", kS),
    };
}

class SpawnEventsTest : public SpawnFixture {
public:
    // One spawn of id at frame 0 with the test parameters.
    void RunOne(std::int32_t id) {
        // Loads and runs the script but does not reset the scene, so a caller that loops over
        // cases must do that first.
        StageScriptWriter script;
        AddSpawn(script, 0, id);
        Run(script);
    }
};

TEST_F(SpawnEventsTest, EveryIdMakesItsObjectsInOrderWithItsArgumentsAndLinksThem) {
    const std::vector<Case> cases = Cases();
    // Ids 0 to 76 make 77 rows. A dropped or doubled row is caught here, before the loop could
    // pass without it.
    ASSERT_EQ(cases.size(), 77u);
    for (const Case& c : cases) {
        ResetScene();
        StageScriptWriter script;
        // The preparing ids take frames 0, 1 and so on, and the tested id the frame after them.
        // For id 41 that is 40 at frame 0 and 41 at frame 1, so two passes are run.
        std::int32_t frame = 0;
        for (std::int32_t id : c.before) {
            AddSpawn(script, frame++, id);
        }
        AddSpawn(script, frame, c.id);
        Run(script, frame + 1);

        Log log = RenderedLog();
        // The full count is checked first, then the log is cut to the listed entries. The min
        // keeps resize from padding a log that came out too short with empty strings.
        EXPECT_EQ(log.size(), c.log.size() + c.unlisted) << "id " << c.id;
        log.resize(std::min(log.size(), c.log.size()));
        EXPECT_EQ(log, c.log) << "id " << c.id;
        EXPECT_EQ(Layer(TaskLayer::Enemy), c.layer2) << "id " << c.id;
        EXPECT_EQ(Layer(TaskLayer::Effect), c.layer5) << "id " << c.id;
        EXPECT_EQ(Layer(TaskLayer::Marker), c.layer13) << "id " << c.id;
    }
}

// --- The edge cases of the sequences ---------------------------------------

float F32Arg(const SpawnRecord& record, std::size_t index) { return std::bit_cast<float>(record.args[index].bits); }
// Arguments are kept as raw bits. This reads integers, bytes and object references, where the hull
// is 0; F32Arg takes the same bits as a float.
std::uint32_t Arg(const SpawnRecord& record, std::size_t index) { return record.args[index].bits; }

// Boss3's parts as made: class, offset, strong or turn flag (0 for the
// classes without one).
struct Boss3Made {
    std::string part;
    float dx, dy;
    std::uint32_t flag;
};

TEST_F(SpawnEventsTest, Boss3MirrorsRow9AndRows14To45WithTheFirstScriptFlag) {
    // Makes one Boss3 and copies the wanted arguments out of the shared log, because the next call
    // resets the scene and fills the log again.
    const auto layout = [&](std::uint8_t flag) {
        ResetScene();
        play().scriptFlags[0] = flag;
        RunOne(33);
        const std::vector<SpawnRecord>& log = SpawnDoubles::Log();
        // One hull and 57 parts.
        EXPECT_EQ(log.size(), 58u);
        // The byte is passed on as it stands: a flag of 2 arrives as 2, not as 1.
        EXPECT_EQ(Arg(log[0], 5), flag) << "the hull's mirror argument";
        std::vector<Boss3Made> parts;
        for (std::size_t i = 1; i < log.size(); ++i) {
            const SpawnRecord& r = log[i];
            const bool gun = r.slot == SpawnSlotId::Boss3Gun;
            // A gun's arguments are hull, strong, dx, dy, level; the others have hull, dx, dy,
            // level, and the rotating gun adds its turn flag as argument 4. The level is therefore
            // two past dx in both layouts.
            const std::size_t at = gun ? 2 : 1;  // the gun's strong flag comes before its offset
            EXPECT_EQ(Arg(r, 0), 0u) << "part " << i << " rides the hull";
            EXPECT_EQ(Arg(r, at + 2), SpawnParamBits(4) & 0xFF) << "part " << i << " takes p4's byte as level";
            const std::uint32_t flag = gun ? Arg(r, 1) : r.slot == SpawnSlotId::Boss3RotateGun ? Arg(r, 4) : 0;
            parts.push_back({SpawnSlotClass(r.slot), F32Arg(r, at), F32Arg(r, at + 1), flag});
        }
        return parts;
    };
    const std::vector<Boss3Made> plain = layout(0);
    // 2 rather than 1 shows that any nonzero flag mirrors the parts.
    const std::vector<Boss3Made> mirrored = layout(2);
    // Both sizes are asserted before the loops index the rows, which would otherwise run past the
    // end of a short log.
    ASSERT_EQ(plain.size(), 57u);
    ASSERT_EQ(mirrored.size(), 57u);

    std::map<std::string, int> counts;
    int strong = 0;
    std::vector<std::uint32_t> turns;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // Mirroring changes the sign of dx for these rows and nothing else: class, dy and flag
        // must match, and rows 1 to 8, 10 to 13 and 46 to 57 keep their dx too. Row 9 goes from
        // -112 to 112.
        const bool negated = row == 9 || (row >= 14 && row <= 45);
        EXPECT_EQ(mirrored[i].part, plain[i].part) << "row " << row;
        EXPECT_EQ(mirrored[i].dx, negated ? -plain[i].dx : plain[i].dx) << "row " << row;
        EXPECT_EQ(mirrored[i].dy, plain[i].dy) << "row " << row;
        EXPECT_EQ(mirrored[i].flag, plain[i].flag) << "row " << row;
        ++counts[plain[i].part];
        strong += plain[i].part == "Boss3Gun" && plain[i].flag == 1 ? 1 : 0;
        if (plain[i].part == "Boss3RotateGun") {
            turns.push_back(plain[i].flag);
        }
    }
    // The counts add up to the 57 parts: 28 + 12 + 5 + 7 + 4 + 1.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Boss3Gun", 28}, {"Boss3Booster", 12}, {"Boss3Gun2", 5},
                                                  {"Boss3GunLightning", 7}, {"Boss3RotateGun", 4},
                                                  {"Boss3Core", 1}}));
    EXPECT_EQ(strong, 5);
    // In the order made, only the last of the four rotating guns, row 57, has its turn flag set.
    EXPECT_EQ(turns, (std::vector<std::uint32_t>{0, 0, 0, 1}));
    EXPECT_EQ(mirrored[8].dx, 112.0f) << "part 9";

    struct Row {
        int row;
        const char* part;
        float dx, dy;
        std::uint32_t flag;
    };
    // The comparison above would also pass if both layouts were wrong in the same way, so some
    // rows are pinned to fixed numbers, among them the first, the last and the edges of the
    // mirrored range.
    const Row rows[] = {
        {1, "Boss3Gun", -48, 80, 1},          {9, "Boss3Booster", -112, 32, 0},
        {21, "Boss3Gun", -100, 340, 1},       {24, "Boss3RotateGun", -152, 256, 0},
        {45, "Boss3Gun", -260, 26, 0},        {46, "Boss3Booster", -80, -48, 0},
        {53, "Boss3Core", 0, -192, 0},        {57, "Boss3RotateGun", 40, -160, 1},
    };
    for (const Row& r : rows) {
        const Boss3Made& made = plain[static_cast<std::size_t>(r.row - 1)];
        EXPECT_EQ(made.part, r.part) << "row " << r.row;
        EXPECT_EQ(made.dx, r.dx) << "row " << r.row;
        EXPECT_EQ(made.dy, r.dy) << "row " << r.row;
        EXPECT_EQ(made.flag, r.flag) << "row " << r.row;
    }
}

TEST_F(SpawnEventsTest, Boss2RingsAndTheirErasersByDifficulty) {
    struct Ring {
        int parts;
        float radius, spin;
    };
    // The rings hold 16 + 20 + 28 + 36 = 100 parts, which with the core makes 101 records. The
    // sign of the spin alternates from ring to ring, so neighbours turn in opposite directions.
    const Ring rings[] = {{16, 32, 0.75f}, {20, 54, -1.0f}, {28, 76, 0.5f}, {36, 100, -0.75f}};
    using Ks = std::vector<int>;
    // The positions repeat along a ring until its parts run out: ring 1 takes k % 8 below 4, ring
    // 3 takes k % 8 below 2, ring 2 takes k % 8 equal to 0 or 2, and ring 4 takes k % 16 below 8.
    // Ring 4 ends at 36 parts, so its last group is cut to 32 to 35.
    const Ks ring1 = {0, 1, 2, 3, 8, 9, 10, 11};
    const Ks ring3 = {0, 1, 8, 9, 16, 17, 24, 25};
    const Ks ring2 = {0, 2, 8, 10, 16, 18};
    const Ks ring4 = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23, 32, 33, 34, 35};
    struct Case {
        std::uint8_t difficulty;
        int erasers;
        std::vector<Ks> byRing;
    };
    // The lists hold 8, 6, 8 and 20 positions. Difficulty 0 uses rings 1 and 3, so 16; difficulty
    // 1 adds ring 4 for 36; from 2 on ring 2 joins in for 42.
    const Case cases[] = {
        {0, 16, {ring1, {}, ring3, {}}},
        {1, 36, {ring1, {}, ring3, ring4}},
        {2, 42, {ring1, ring2, ring3, ring4}},
        {3, 42, {ring1, ring2, ring3, ring4}},
    };
    for (const Case& c : cases) {
        ResetScene();
        // The level is set after the reset and before the spawn, which reads it while it builds
        // the rings.
        play().level = c.difficulty;
        RunOne(32);
        const std::vector<SpawnRecord>& log = SpawnDoubles::Log();
        ASSERT_EQ(log.size(), 101u) << "difficulty " << int{c.difficulty};
        // Record 0 is the core. The index runs on across the rings, so they start at records 1,
        // 17, 37 and 65.
        std::size_t at = 1;
        int erasers = 0;
        for (std::size_t ring = 0; ring < 4; ++ring) {
            Ks armoured;
            for (int k = 0; k < rings[ring].parts; ++k, ++at) {
                const SpawnRecord& part = log[at];
                // The comparison is exact, so the order of the arithmetic matters: k * 360 is
                // formed as an integer and divided once. Adding up a rounded step of 360 / 28
                // could end in different last bits.
                EXPECT_EQ(F32Arg(part, 1), static_cast<float>(k * 360) / static_cast<float>(rings[ring].parts))
                    << "ring " << ring + 1 << " k " << k;
                EXPECT_EQ(F32Arg(part, 2), rings[ring].radius) << "ring " << ring + 1;
                EXPECT_EQ(F32Arg(part, 3), rings[ring].spin) << "ring " << ring + 1;
                if (Arg(part, 4) != 0) {
                    armoured.push_back(k);
                }
            }
            erasers += static_cast<int>(armoured.size());
            EXPECT_EQ(armoured, c.byRing[ring]) << "difficulty " << int{c.difficulty} << " ring " << ring + 1;
        }
        EXPECT_EQ(erasers, c.erasers) << "difficulty " << int{c.difficulty};
    }
    // The ring angles of the Part: k * 22.5, k * 18, k * 360 / 28, k * 10.
    EXPECT_EQ(F32Arg(SpawnDoubles::Log()[16], 1), 337.5f);
    // Record 36 is the last part of ring 2, k = 19, at 19 * 18 degrees. Record 38 is the second of
    // ring 3, and record 100 the last of ring 4.
    EXPECT_EQ(F32Arg(SpawnDoubles::Log()[36], 1), 342.0f);
    EXPECT_EQ(F32Arg(SpawnDoubles::Log()[38], 1), 360.0f / 28.0f);
    EXPECT_EQ(F32Arg(SpawnDoubles::Log()[100], 1), 350.0f);
}

TEST_F(SpawnEventsTest, FlowersAndBudsGoAfterTheLastBranchOfLayer2AndCarrierGunsAfterTheFirstCarrier) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> script;  // one id a frame
        std::string layer2;
        std::string lastMade;
    };
    // Branches and carriers are linked at the front, so the one made last comes first in the
    // layer. With two carriers the spider therefore hangs on #1, the newer one, and stands right
    // behind it. A flower with no branch to follow goes to the front, while a gun with no carrier
    // is not made at all.
    const Case cases[] = {
        {"a flower without a branch", {37}, "Boss5Flower#0 older", "Boss5Flower#0(f0 f1 f2 f3 b4)"},
        {"a flower after the later of two branches", {36, 36, 37}, "Boss5Branch Boss5Branch Boss5Flower#0 older",
         "Boss5Flower#0(f0 f1 f2 f3 b4)"},
        {"a bud after a branch behind a carrier", {36, 40, 38}, "Boss6#0 Boss5Branch Boss5Bud#1 older",
         "Boss5Bud#1(f0 f1 f2 f3 b4)"},
        {"a spider without a carrier", {41}, "older", ""},
        {"a rotating gun without a carrier", {42}, "older", ""},
        {"a large gun without a carrier", {43}, "older", ""},
        {"the first of two carriers", {40, 40, 41}, "Boss6#1 Boss6Spider#2 Boss6#0 older",
         "Boss6Spider#2(#1 f0 f1 i2 b3)"},
        {"later guns stand before earlier ones", {40, 41, 43}, "Boss6#0 Boss6LargeGun#2 Boss6Spider#1 older",
         "Boss6LargeGun#2(#0 f0 f1 i2 b3)"},
    };
    for (const Case& c : cases) {
        ResetScene();
        StageScriptWriter script;
        // One id a frame keeps the order of making equal to the order in the list, and each search
        // sees the objects of the earlier frames.
        for (std::size_t frame = 0; frame < c.script.size(); ++frame) {
            AddSpawn(script, static_cast<std::int32_t>(frame), c.script[frame]);
        }
        Run(script, static_cast<int>(c.script.size()));
        EXPECT_EQ(Layer(TaskLayer::Enemy), c.layer2) << c.what;
        const Log log = RenderedLog();
        // The last entry also shows the parent a gun was given. An empty string stands for an
        // empty log, where back() must not be called.
        EXPECT_EQ(log.empty() ? "" : log.back(), c.lastMade) << c.what;
    }
}

TEST_F(SpawnEventsTest, RotatingGunVariantIsSetByAnyBitOfP2) {
    struct Case {
        const char* what;
        std::uint32_t p2;
        std::uint32_t variant;
    };
    // The variant comes from the whole 32-bit pattern. Comparing as a float would turn -0.0 into
    // variant 0, and looking at the low byte alone would do the same to 256.
    const Case cases[] = {
        {"zero", 0, 0},
        {"-0.0 has only the sign bit", 0x80000000u, 1},
        {"256 has a zero low byte", 256, 1},
        {"1.0", 0x3F800000u, 1},
    };
    for (const Case& c : cases) {
        ResetScene();
        StageScriptWriter script;
        AddSpawn(script, 0, 40);
        // AddSpawn fills in the test parameters first, then parameter 2 is overwritten. The
        // carrier from frame 0 is needed, or no gun would be made.
        AddSpawn(script, 1, 42).SetI32(2, static_cast<std::int32_t>(c.p2));
        Run(script, 2);
        // Record 0 is the carrier and record 1 the gun, whose argument 3 is the variant.
        ASSERT_EQ(SpawnDoubles::Log().size(), 2u) << c.what;
        EXPECT_EQ(Arg(SpawnDoubles::Log()[1], 3), c.variant) << c.what;
    }
}

// --- Failures ----------------------------------------------------------------

TEST_F(SpawnEventsTest, FailedCallsSkipTheirObjectAndWhatDependsOnIt) {
    // Calls are counted from 1 and include the failing ones, whereas "#n" counts only objects that
    // were made. After a failure the later numbers move up: when call 2 of id 25 fails, the second
    // booster becomes #1.
    struct Case {
        const char* what;
        std::int32_t id;
        std::vector<int> failing;  // make calls that fail, from 1
        Log log;
        std::string layer2;
        int calls;
    };
    // The call count tells a part that was tried from one that was not. For Boss1 with call 8
    // failing, seven objects come first, the third tail fails, the other two tails are not tried
    // and the wings are calls 9 and 10. A failed Boss4 wing saves three calls, its booster and two
    // guns, so 15 become 12. A missing gun costs nothing else, and all 15 are made.
    const Case cases[] = {
        {"a parent that fails takes its parts with it", 25, {1}, {}, "older", 1},
        {"a part that fails is skipped", 25, {2},
         {"SemiBoss#0" + kS, "SemiBossBooster#1(#0 0)", "SemiBossWing#2(#0 1 0)", "SemiBossWing#3(#0 0 180)"},
         "older SemiBossBooster#1 SemiBoss#0 SemiBossWing#2..3", 5},
        {"Boss1's chain stops at the third tail; the wings still come", 31, {8},
         {"Boss1#0" + kS, "Boss1Parts#1(#0 0)", "Boss1Parts#2(#0 1)", "Boss1PartsLarge#3(#0 0)",
          "Boss1PartsLarge#4(#0 1)", "Boss1Tail#5(#0)", "Boss1Tail#6(#5)", "Boss1Wing#7(#0 1)",
          "Boss1Wing#8(#0 0)"},
         "Boss1Tail#6..5 older Boss1Parts#1..2 Boss1PartsLarge#3..4 Boss1#0 Boss1Wing#7..8", 10},
        {"Boss1 without a first tail", 31, {6},
         {"Boss1#0" + kS, "Boss1Parts#1(#0 0)", "Boss1Parts#2(#0 1)", "Boss1PartsLarge#3(#0 0)",
          "Boss1PartsLarge#4(#0 1)", "Boss1Wing#5(#0 1)", "Boss1Wing#6(#0 0)"},
         "older Boss1Parts#1..2 Boss1PartsLarge#3..4 Boss1#0 Boss1Wing#5..6", 8},
        {"Boss4's left wing takes its booster and guns with it", 35, {4},
         {"Boss4#0" + kS, "Boss4TopWing#1(#0 1)", "Boss4TopWing#2(#0 0)", "Boss4Wing#3(#0 0)",
          "Boss4WingBooster#4(#3 0 0)", "Boss4WingGun#5(#3 0 2)", "Boss4WingGun#6(#3 0 3)", "Boss4Booster#7(#0 1)",
          "Boss4Booster#8(#0 0)", "Boss4BottomWing#9(#0 1)", "Boss4BottomWing#10(#0 0)"},
         "Boss4BottomWing#10..9 Boss4Booster#8..7 Boss4#0 Boss4Wing#3 Boss4WingGun#6..5 Boss4WingBooster#4"
         " Boss4TopWing#2..1 older",
         12},
        {"Boss4's wing stays without its first gun", 35, {6},
         {"Boss4#0" + kS, "Boss4TopWing#1(#0 1)", "Boss4TopWing#2(#0 0)", "Boss4Wing#3(#0 1)",
          "Boss4WingBooster#4(#3 0 1)", "Boss4WingGun#5(#3 0 1)", "Boss4Wing#6(#0 0)", "Boss4WingBooster#7(#6 0 0)",
          "Boss4WingGun#8(#6 0 2)", "Boss4WingGun#9(#6 0 3)", "Boss4Booster#10(#0 1)", "Boss4Booster#11(#0 0)",
          "Boss4BottomWing#12(#0 1)", "Boss4BottomWing#13(#0 0)"},
         "Boss4BottomWing#13..12 Boss4Booster#11..10 Boss4#0 Boss4Wing#6 Boss4WingGun#9..8 Boss4WingBooster#7"
         " Boss4Wing#3 Boss4WingGun#5 Boss4WingBooster#4 Boss4TopWing#2..1 older",
         15},
        {"the snake stops at its fourth body, without a tail", 55, {5},
         {"SnakeHead#0" + kA, "SnakeBody#1(#0 #0 f2)", "SnakeBody#2(#1 #0 f2)", "SnakeBody#3(#2 #0 f2)"},
         "SnakeBody#3..1 SnakeHead#0 older", 5},
        {"the homing snake's last body fails", 56, {9},
         {"SnakeHead#0" + kC, "SnakeBody#1(#0 #0 f2)", "SnakeBody#2(#1 #0 f2)", "SnakeBody#3(#2 #0 f2)",
          "SnakeBody#4(#3 #0 f2)", "SnakeBody#5(#4 #0 f2)", "SnakeBody#6(#5 #0 f2)", "SnakeBody#7(#6 #0 f2)"},
         "SnakeBody#7..1 SnakeHead#0 older", 9},
        {"the snake without its tail", 55, {10},
         {"SnakeHead#0" + kA, "SnakeBody#1(#0 #0 f2)", "SnakeBody#2(#1 #0 f2)", "SnakeBody#3(#2 #0 f2)",
          "SnakeBody#4(#3 #0 f2)", "SnakeBody#5(#4 #0 f2)", "SnakeBody#6(#5 #0 f2)", "SnakeBody#7(#6 #0 f2)",
          "SnakeBody#8(#7 #0 f2)"},
         "SnakeBody#8..1 SnakeHead#0 older", 10},
        {"a snake without its head", 56, {1}, {}, "older", 1},
        {"Boss3 without its hull", 33, {1}, {}, "older", 1},
        {"Boss2 without its core", 32, {1}, {}, "older", 1},
        {"a kite keeps the wing that was made", 59, {2}, {"EnemyKite2#0" + kS, "EnemyKite2Wing#1(#0 1)"},
         "older EnemyKite2Wing#1 EnemyKite2#0", 3},
        {"the shadow fails, its over-render comes", 44, {1}, {"Boss6ShadowOverRender()"}, "older", 2},
    };
    for (const Case& c : cases) {
        // The failures are set between the reset and the spawn, so that their call numbers count
        // from the start of this case.
        ResetScene();
        for (int n : c.failing) {
            SpawnDoubles::FailCall(n);
        }
        RunOne(c.id);
        EXPECT_EQ(RenderedLog(), c.log) << c.what;
        EXPECT_EQ(Layer(TaskLayer::Enemy), c.layer2) << c.what;
        EXPECT_EQ(SpawnDoubles::Calls(), c.calls) << c.what;
    }
    // No reset follows the loop, so the layers still show the last case: the over-render was
    // linked although the shadow before it failed.
    EXPECT_EQ(Layer(TaskLayer::Marker), "Boss6ShadowOverRender older") << "the last case";
    EXPECT_EQ(Layer(TaskLayer::Effect), "older") << "the last case";
}

TEST_F(SpawnEventsTest, ClassNotRegisteredActsAsOneThatFailed) {
    struct Case {
        const char* what;
        std::int32_t id;
        std::vector<SpawnSlotId> unregistered;
        Log log;
        std::string layer2;
    };
    // The results match those of a failed make call: a parent takes its parts with it, and a chain
    // ends at its first gap. Slots are finer than class names: id 0 makes a "FlySmall" but depends
    // on the slot FlySmallCurve.
    const Case cases[] = {
        {"no parent, no parts", 25, {SpawnSlotId::SemiBoss}, {}, "older"},
        {"no tail class: Boss1 without a chain", 31, {SpawnSlotId::Boss1Tail},
         {"Boss1#0" + kS, "Boss1Parts#1(#0 0)", "Boss1Parts#2(#0 1)", "Boss1PartsLarge#3(#0 0)",
          "Boss1PartsLarge#4(#0 1)", "Boss1Wing#5(#0 1)", "Boss1Wing#6(#0 0)"},
         "older Boss1Parts#1..2 Boss1PartsLarge#3..4 Boss1#0 Boss1Wing#5..6"},
        {"no body class: the head alone, no tail", 55, {SpawnSlotId::SnakeBody}, {"SnakeHead#0" + kA},
         "SnakeHead#0 older"},
        {"no wing class: Boss4 without wing assemblies", 35, {SpawnSlotId::Boss4Wing},
         {"Boss4#0" + kS, "Boss4TopWing#1(#0 1)", "Boss4TopWing#2(#0 0)", "Boss4Booster#3(#0 1)",
          "Boss4Booster#4(#0 0)", "Boss4BottomWing#5(#0 1)", "Boss4BottomWing#6(#0 0)"},
         "Boss4BottomWing#6..5 Boss4Booster#4..3 Boss4#0 Boss4TopWing#2..1 older"},
        {"a single object", 0, {SpawnSlotId::FlySmallCurve}, {}, "older"},
    };
    for (const Case& c : cases) {
        ResetScene();
        // The factory is global and keeps the slots cleared by the previous case, so all doubles
        // are registered again before this case clears its own.
        SpawnDoubles::Install(SpawnFactory::Global());
        for (SpawnSlotId slot : c.unregistered) {
            SpawnFactory::Global().Clear(slot);
        }
        RunOne(c.id);
        EXPECT_EQ(RenderedLog(), c.log) << c.what;
        EXPECT_EQ(Layer(TaskLayer::Enemy), c.layer2) << c.what;
    }
}

TEST_F(SpawnEventsTest, ClassNotRegisteredIsNeverFound) {
    StageScriptWriter script;
    // Branch and carrier are made in frame 0, flower and spider in frame 1, which leaves room to
    // clear the slots between the two passes.
    AddSpawn(script, 0, 36);
    AddSpawn(script, 0, 40);
    AddSpawn(script, 1, 37);
    AddSpawn(script, 1, 41);
    ASSERT_TRUE(Load(script));
    StartRunner();
    Step();
    ASSERT_EQ(Layer(TaskLayer::Enemy), "Boss6#0 Boss5Branch older");
    // The objects stay linked in layer 2; only their classes leave the factory. The search goes by
    // the registered class, so it must now miss objects that are plainly there.
    SpawnFactory::Global().Clear(SpawnSlotId::Boss5Branch);
    SpawnFactory::Global().Clear(SpawnSlotId::Boss6);
    Step();
    // The flower goes to the front, as it does without a branch, and not behind the branch that is
    // still in the layer.
    EXPECT_EQ(Layer(TaskLayer::Enemy), "Boss5Flower#1 Boss6#0 Boss5Branch older");
    // Branch, carrier and flower; the spider added no record.
    EXPECT_EQ(SpawnDoubles::Log().size(), 3u) << "no spider without a carrier it can find";
}

// A task of the size of a recorded enemy, to fill the pool with.
class Filler final : public Task {
public:
    void Update() override {}
    void Draw() override {}
    // Makes up the difference to a recorded enemy, so that one freed filler leaves room for one
    // object.
    std::uint8_t bytes[sizeof(RecordedEnemy) - sizeof(Task)];
};
// Padding could make the sizes differ although the byte count is right, and then the number of
// freed blocks would no longer say how many objects fit.
static_assert(sizeof(Filler) == sizeof(RecordedEnemy));

TEST_F(SpawnEventsTest, PoolRunningOutKeepsWhatWasMadeLinked) {
    // A layer apart from the ones the spawns use, so the fillers do not appear in the order that
    // is checked.
    constexpr int kFillerLayer = 20;
    // These ids all make several objects, so the pool can run out in the middle of a group.
    for (std::int32_t id : {25, 31, 32, 33, 35, 39, 55, 57}) {
        ResetScene();
        // A run with enough room gives the full log to compare the short ones with.
        RunOne(id);
        const Log full = RenderedLog();
        for (std::size_t room : {0u, 1u, 2u, 4u, 6u, 9u, 13u}) {
            ResetScene();
            // The runner is started before the fillers take what is left of the pool, or it could
            // find no room itself.
            StartRunner();
            std::vector<Filler*> fillers;
            // Runs until creation returns null, which is when the pool has no block of this size
            // left.
            while (Filler* filler = tasks().CreateBack<Filler>(kFillerLayer)) {
                fillers.push_back(filler);
            }
            ASSERT_GE(fillers.size(), room);
            for (std::size_t i = 0; i < room; ++i) {
                // Steps of seven scatter the freed blocks over the pool instead of opening one
                // connected gap, so the objects have to fit into separate holes.
                fillers[i * 7 % fillers.size()]->state = TaskState::Dead;
            }
            StageScriptWriter script;
            // The spawn waits for frame 1, because the dead fillers still hold their blocks until
            // a pass has dealt with them.
            AddSpawn(script, 1, id);
            ASSERT_TRUE(Load(script));
            Step(2);  // the first pass returns the blocks

            const Log made = RenderedLog();
            // All objects need the same size, so with room for n the first n are made and every
            // later try fails. The min covers groups smaller than the room, such as the 5 objects
            // of id 25 with room for 13.
            const Log expected(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(room, full.size())));
            EXPECT_EQ(made, expected) << "id " << id << " room " << room;
            std::size_t linked = 0;
            // The task list runs on from one layer into the next, so the walk also stops where the
            // layer changes.
            for (Task* t = tasks().FirstInLayer(TaskLayer::Enemy); t != nullptr && t->layer == TaskLayer::Enemy;
                 t = t->next) {
                SpawnSlotId slot{};
                // Counts recorded objects and passes over "older", which the log does not hold.
                linked += RecordedSlot(t, slot) ? 1 : 0;
            }
            // An object that was made but not linked before a later part failed would leave this
            // count short.
            EXPECT_EQ(linked, made.size()) << "id " << id << " room " << room;
        }
    }
}

#ifndef NDEBUG
TEST_F(SpawnEventsTest, DebugBuildReportsClassesNotRegisteredOncePerScript) {
    // FlySmall2Curve is reported under its class name, FlySmall2. Two of these slots belong to one
    // spawn, id 31, so its entry must name both classes.
    for (SpawnSlotId slot : {SpawnSlotId::FlySmall2Curve, SpawnSlotId::Boss6, SpawnSlotId::RockLarge,
                             SpawnSlotId::Boss1Tail, SpawnSlotId::Boss1Wing}) {
        SpawnFactory::Global().Clear(slot);
    }
    StageScriptWriter script;
    // Id 3 runs in two frames and must come out as a single entry with count 2. Id 0 is registered
    // and 77 is no spawn id, so neither may appear in the report.
    AddSpawn(script, 0, 3);
    AddSpawn(script, 0, 40);
    AddSpawn(script, 0, 0);  // registered
    AddSpawn(script, 1, 3);
    AddSpawn(script, 1, 76);
    AddSpawn(script, 1, 31);
    AddSpawn(script, 1, 41);  // its carrier's class is missing
    AddSpawn(script, 1, 77);  // no spawn id
    ASSERT_TRUE(Load(script, u"stage1n.bin"));
    StartRunner();

    // The first capture covers the run itself, where the events only collect what they could not
    // make.
    testing::internal::CaptureStderr();
    Step(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing while the script runs";

    // The report is due when the script is replaced or cleared. Both happen inside one capture, so
    // a second report from either would break the exact comparison.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Load(StageScriptWriter{}, u"next.bin"));
    control().Clear();
    // Entries come in ascending id order, not in the order the script ran them: 31 stands before
    // 40 although it came a frame later. Id 41 names Boss6, the class it searches for, because its
    // own class is registered.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "stage script \"stage1n.bin\": spawn events whose classes are not registered yet (id x count):"
              " 3 x2 (FlySmall2) 31 x1 (Boss1Tail Boss1Wing) 40 x1 (Boss6) 41 x1 (Boss6) 76 x1 (RockLarge)\n");
}
#endif

}  // namespace
