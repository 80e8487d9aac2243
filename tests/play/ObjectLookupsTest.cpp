// The lookups by which objects of play find one another, the rank speed
// factor and the sprite cells picked by angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlaySceneFixture.h"
#include "play/ObjectLookups.h"
#include "play/ShieldFrame.h"
#include "play/SpriteCells.h"

namespace {

// The base class empties the scene before each test, so every test here starts with no ships, no
// enemies and serial ids counting from 0.
class Lookups : public PlaySceneFixture {};

TEST_F(Lookups, FindEnemyByIdFindsDeadEnemiesUntilUnlinkedAndNothingForNegativeIds) {
    SceneEnemy<1>* a = AddEnemy(10, 10, 100);
    SceneEnemy<1>* b = AddEnemy(20, 10, 100);
    ASSERT_NE(b, nullptr);
    // The ids follow the order of creation because ResetScene sets EnemySerialCounter back to 0.
    // The table below looks enemies up by these literal numbers, so another enemy made earlier in
    // the test would shift them.
    EXPECT_EQ(a->serialId, 0);
    EXPECT_EQ(b->serialId, 1);
    // Not an enemy, but on layer 2: passed over.
    tasks().CreateFront<SceneShake>(TaskLayer::Enemy);
    struct Case {
        const char* what;
        std::int32_t id;
        EnemyBase* found;
    };
    const Case cases[] = {
        {"the first", 0, a},       {"the second", 1, b},       {"no such id", 2, nullptr},
        {"a free anchor slot", -1, nullptr}, {"any negative id", -5, nullptr}, {"the lowest id", INT32_MIN, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindEnemyById(&tasks(), c.id), c.found) << c.what;
    }
    EXPECT_EQ(FindEnemyById(nullptr, 0), nullptr) << "a null manager finds nothing";

    b->Task::state = TaskState::Dead;
    EXPECT_EQ(FindEnemyById(&tasks(), 1), b) << "dead in this pass, still linked";
    // The update pass unlinks the dead enemy. From here on b must not be dereferenced, and the
    // lookup goes by id alone.
    Step();
    EXPECT_EQ(FindEnemyById(&tasks(), 1), nullptr) << "unlinked by the next pass";
}

TEST_F(Lookups, FindPlayerTakesWhicheverStandsFirstAndFindRealPlayerPassesOverTheDecoy) {
    EXPECT_EQ(FindPlayer(&tasks()), nullptr);
    SceneShip* ship = AddShip(50, 100);
    // The last argument makes AddShip use CreateFront, so the decoy stands ahead of the ship
    // although it was made later. With CreateBack the two lookups would both give the ship and the
    // test could not tell them apart.
    SceneShip* decoy = AddShip(60, 100, 1, true);
    ASSERT_NE(decoy, nullptr);
    EXPECT_EQ(FindPlayer(&tasks()), decoy);
    EXPECT_EQ(FindRealPlayer(ship), ship);
    EXPECT_EQ(FindRealPlayer(decoy), ship) << "any task of the manager will do";
    // A ship has a PlayerState member that is also called state, so the qualified name is needed
    // to reach the state the task manager acts on.
    decoy->Task::state = TaskState::Dead;
    EXPECT_EQ(FindPlayer(&tasks()), decoy) << "the task state is not looked at";
    Step();
    EXPECT_EQ(FindPlayer(&tasks()), ship);
    // Built on the stack and never handed to a manager, so there is no task list to search from
    // it.
    SceneShot loose(0, 0, 0, 0, 0);
    EXPECT_EQ(FindRealPlayer(&loose), nullptr) << "a task without a manager";
    EXPECT_EQ(FindRealPlayer(nullptr), nullptr);
    EXPECT_EQ(FindPlayer(nullptr), nullptr);
}

TEST_F(Lookups, DistanceToNearestPlayerMeasuresEveryShipAndDecoyOr9999) {
    // The probe serves as the way to the task manager. The point measured from is given by the two
    // coordinates, not by where the probe stands.
    SceneShot* probe = AddShot(TaskLayer::Shot, 0, 0, 0);
    EXPECT_EQ(DistanceToNearestPlayer(probe, 0, 0), 9999.0f) << "no player";
    // Sides of 30 and 40 give a distance of exactly 50, and 3 and 4 give exactly 5, so the floats
    // can be compared without a tolerance.
    AddShip(30, 40);
    EXPECT_EQ(DistanceToNearestPlayer(probe, 0, 0), 50.0f);
    AddShip(3, 4, 1);
    EXPECT_EQ(DistanceToNearestPlayer(probe, 0, 0), 5.0f) << "the decoy counts";
    // The probe still stands at (0, 0), where the answer would be 5. A result of 0 shows that the
    // coordinates passed in are the ones used.
    EXPECT_EQ(DistanceToNearestPlayer(probe, 30, 40), 0.0f);
    EXPECT_EQ(DistanceToNearestPlayer(nullptr, 0, 0), 9999.0f);
}

TEST_F(Lookups, FindShieldFrameTakesTheFirstGaugeOfLayer15) {
    EXPECT_EQ(FindShieldFrame(&tasks()), nullptr);
    // A task of another class stands first in the layer, so a lookup that took the front task
    // without checking its type would fail here.
    tasks().CreateBack<SceneShake>(ShieldFrame::kLayer);
    ShieldFrame* first = tasks().CreateBack<ShieldFrame>(ShieldFrame::kLayer);
    tasks().CreateBack<ShieldFrame>(ShieldFrame::kLayer);
    EXPECT_EQ(FindShieldFrame(&tasks()), first);
    EXPECT_EQ(FindShieldFrame(nullptr), nullptr);
}

TEST_F(Lookups, RankSpeedFactorReadsTheRankAsSigned16Bits) {
    struct Case {
        std::uint16_t rank;
        float factor;
    };
    // The factor is 1 + rank * 1.5 / 128: rank 64 gives 1 + 0.75 = 1.75, and -32768 gives 1 - 384
    // = -383. Read as unsigned, 0xFFFF would give nearly 769 instead of a little under 1. All
    // these values are exact in a float, so equality holds.
    const Case cases[] = {
        {0, 1.0f}, {128, 2.5f}, {64, 1.75f}, {1, 1.01171875f},
        {0xFFFF, 0.98828125f},  // a damaged record: -1
        {0x8000, -383.0f},      // -32768
    };
    for (const Case& c : cases) {
        play().current.rank = c.rank;
        EXPECT_EQ(RankSpeedFactor(), c.factor) << c.rank;
    }
}

// ---- sprite cells -----------------------------------------------------------

constexpr std::int32_t kUntouched = -777;

// Both coordinates start at a value that no cell of these tests can have, so a call that writes
// nothing can be told from one that picks the first cell at (100, 200).
struct Cell {
    std::int32_t x = kUntouched, y = kUntouched;
};

// The sheet origin (100, 200) and the 16 x 8 cell differ between the axes, so a mix-up of x and y
// would show in the result.
Cell ByAngle(float angle, std::int32_t cells, std::int32_t rows) {
    Cell c;
    SpriteCellFromAngle(c.x, c.y, angle, cells, rows, 100, 200, 16, 8);
    return c;
}

Cell ByAngle90(float angle, std::int32_t cells) {
    Cell c;
    SpriteCellFromAngle90(c.x, c.y, angle, cells, 100, 200, 16, 8);
    return c;
}

TEST(SpriteCells, EachCellIsCentredOnItsAngleAndRowsFillLeftToRight) {
    struct Case {
        const char* what;
        float angle;
        std::int32_t cells, rows;
        int column, row;
    };
    // With 32 cells a cell spans 11.25 degrees and reaches 5.625 to either side of its angle. So
    // 90 gives (90 + 5.625) / 11.25 = 8.5, cell 8, while 354.375 gives exactly 32, which wraps to
    // 0. Sixteen cells in 2 rows leave 8 to a row, so cell 8 is column 0 of row 1.
    const Case cases[] = {
        {"-5.625 of 32 is cell 0", -5.625f, 32, 1, 0, 0},
        {"0 of 32", 0.0f, 32, 1, 0, 0},
        {"below 5.625", 5.6f, 32, 1, 0, 0},
        {"5.625 is cell 1", 5.625f, 32, 1, 1, 0},
        {"354.375 is cell 0 again", 354.375f, 32, 1, 0, 0},
        {"354 is the last", 354.0f, 32, 1, 31, 0},
        {"90 of 32", 90.0f, 32, 1, 8, 0},
        {"-90 of 32", -90.0f, 32, 1, 24, 0},
        {"720 + 90", 810.0f, 32, 1, 8, 0},
        {"16 in 2 rows: cell 7 ends the first row", 7 * 22.5f, 16, 2, 7, 0},
        {"16 in 2 rows: cell 8 starts the second", 8 * 22.5f, 16, 2, 0, 1},
        {"16 in 2 rows: cell 15", 15 * 22.5f, 16, 2, 7, 1},
    };
    for (const Case& c : cases) {
        const Cell cell = ByAngle(c.angle, c.cells, c.rows);
        EXPECT_EQ(cell.x, 100 + 16 * c.column) << c.what;
        EXPECT_EQ(cell.y, 200 + 8 * c.row) << c.what;
    }
}

TEST(SpriteCells, QuarterTurnCellsRepeatEvery90DegreesInOneRow) {
    struct Case {
        float angle;
        std::int32_t cells;
        int column;
    };
    // The cell count is that of a full turn, so a quarter turn uses a fourth of it: 32 cells give
    // 8 columns of 11.25 degrees. 230 is 50 past a half turn, and (50 + 5.625) / 11.25 is 4.9,
    // column 4. -45 wraps to 45, also column 4. With 8 cells there are two columns of 45 degrees,
    // and 45 falls in the second.
    const Case cases[] = {
        {0.0f, 32, 0}, {5.625f, 32, 1}, {84.375f, 32, 0}, {90.0f, 32, 0},
        {95.625f, 32, 1}, {180.0f + 50.0f, 32, 4}, {-45.0f, 32, 4}, {45.0f, 8, 1},
    };
    for (const Case& c : cases) {
        const Cell cell = ByAngle90(c.angle, c.cells);
        EXPECT_EQ(cell.x, 100 + 16 * c.column) << c.angle << " of " << c.cells;
        EXPECT_EQ(cell.y, 200) << c.angle;
    }
}

// With no cells a half cell is 180 / 0: the angle becomes infinite and its
// wrap undefined, which must never reach an integer conversion.
TEST(SpriteCells, NoCellsNoRowsOrRowsOfNoCellWriteNothing) {
    struct Case {
        const char* what;
        float angle;
        std::int32_t cells, rows;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three cells in 4 rows leave 0 cells to a row by integer division, so that case needs a guard
    // of its own although neither count is zero. The NaN and infinite angles show that a bad count
    // is refused whatever the angle is.
    const Case cases[] = {
        {"cells 0", 45.0f, 0, 1},
        {"cells 0 and rows 0", 45.0f, 0, 0},
        {"rows 0", 45.0f, 32, 0},
        {"fewer cells than rows", 45.0f, 3, 4},
        {"cells 0, NaN angle", nan, 0, 1},
        {"rows 0, infinite angle", std::numeric_limits<float>::infinity(), 32, 0},
    };
    for (const Case& c : cases) {
        const Cell cell = ByAngle(c.angle, c.cells, c.rows);
        EXPECT_EQ(cell.x, kUntouched) << c.what;
        EXPECT_EQ(cell.y, kUntouched) << c.what;
    }
    const Cell none = ByAngle90(45.0f, 0);
    EXPECT_EQ(none.x, kUntouched) << "a quarter turn of no cells";
    EXPECT_EQ(none.y, kUntouched);
    // With cells to choose from, an angle that has no direction takes the
    // first cell.
    const Cell first = ByAngle(nan, 32, 1);
    // These are the sheet origin itself and not kUntouched, so the call did write a cell.
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, 200);
    EXPECT_EQ(ByAngle90(nan, 32).x, 100);
}

}  // namespace
