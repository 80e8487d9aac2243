// The coarse grid that enemies mark and items read, and its marks from the
// enemies' own update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "PlaySceneFixture.h"
#include "play/CollisionRects.h"
#include "play/OccupancyGrid.h"

namespace {

// The marked block as "columns c0-c1 rows r0-r1", or "none"; any cell
// outside one rectangular block shows as "scattered".
std::string MarkedBlock(const OccupancyGrid& grid) {
    // The low bounds start past the last index and the high bounds before the first, so the first
    // marked cell found sets all four.
    int c0 = OccupancyGrid::kColumns, c1 = -1, r0 = OccupancyGrid::kRows, r1 = -1, n = 0;
    for (int r = 0; r < OccupancyGrid::kRows; ++r) {
        for (int c = 0; c < OccupancyGrid::kColumns; ++c) {
            if (grid.cells[r][c] != 0) {
                c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
                ++n;
            }
        }
    }
    // This has to come before the area check: with the starting bounds the area works out as -24 *
    // -16 = 384, and an empty grid would be reported as scattered.
    if (n == 0) return "none";
    // The count equals the area of the bounding box just when every cell in it is marked. Two
    // marked cells on a diagonal give 2 against an area of 4.
    if (n != (c1 - c0 + 1) * (r1 - r0 + 1)) return "scattered";
    return "columns " + std::to_string(c0) + "-" + std::to_string(c1) + " rows " + std::to_string(r0) + "-" +
           std::to_string(r1);
}

TEST(OccupancyGrid, AShapeMarksTheCellsItCoversWithATwoCellBorderClippedToTheField) {
    struct Case {
        const char* what;
        Rect r;
        float x, y;
        const char* block;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A cell is 8 wide and 9 high. Marks run from two cells before the one holding the left or top
    // edge to one past the one holding the right or bottom edge, with the division truncated
    // toward zero. At x 96 the 16-wide shape spans 88 to 104, cells 11 and 13, hence columns 9-14.
    // A right edge at -14 gives -1.75, cut to -1, and one more is column 0; at -16 the result is
    // -1, outside the grid.
    const Case cases[] = {
        {"16 x 16 in the middle", {-8, -8, 8, 8}, 96, 72, "columns 9-14 rows 5-9"},
        {"zero size in the middle", {0, 0, 0, 0}, 96, 72, "columns 10-13 rows 6-9"},
        {"touching the right and bottom edges", {-8, -8, 8, 8}, 184, 136, "columns 20-23 rows 12-15"},
        {"past the right and bottom edges", {-8, -8, 8, 8}, 200, 160, "columns 22-23 rows 14-15"},
        {"right edge at -14 still marks column 0", {-8, -8, 8, 8}, -22, 72, "columns 0-0 rows 5-9"},
        {"right edge at -16 marks nothing", {-8, -8, 8, 8}, -24, 72, "none"},
        {"bottom edge far above marks nothing", {-8, -8, 8, 8}, 96, -40, "none"},
        {"the top-left corner", {-4, -4, 4, 4}, 0, 0, "columns 0-1 rows 0-1"},
        {"far away marks nothing", {-8, -8, 8, 8}, 1e30f, 72, "none"},
        {"far to the left marks nothing", {-8, -8, 8, 8}, -1e30f, 72, "none"},
        {"a rectangle over the whole plane marks the field", {-inf, -inf, inf, inf}, 96, 72,
         "columns 0-23 rows 0-15"},
        {"NaN marks nothing", {-8, -8, 8, 8}, nan, nan, "none"},
    };
    for (const Case& c : cases) {
        // A new grid for each case keeps earlier marks out of the comparison, and the cases that
        // expect "none" rely on it starting out all zero.
        OccupancyGrid grid;
        MarkOccupancyRect(c.r, grid, c.x, c.y);
        EXPECT_EQ(MarkedBlock(grid), c.block) << c.what;
    }
}

TEST(OccupancyGrid, MarkOccupancyMarksEveryRectangleOfTheShapeAndMarksOnlyAccumulate) {
    CollisionRects<float, 3> shape;
    shape.rects[0] = {-8, -8, 8, 8};
    shape.rects[1] = {60, 0, 64, 4};  // far to the right of the owner
    OccupancyGrid grid;
    MarkOccupancy(&shape, grid, 32, 32);
    OccupancyGrid expected;
    // The loop also covers the third rectangle, which keeps its default value, because
    // MarkOccupancy is expected to mark all three and not just those that were filled in.
    for (const Rect& r : shape.rects) {
        MarkOccupancyRect(r, expected, 32, 32);
    }
    EXPECT_EQ(std::memcmp(grid.cells, expected.cells, sizeof grid.cells), 0);
    EXPECT_EQ(grid.CellAt(32 + 62, 34), 1) << "the far rectangle";
    // This marks columns 20-23 of rows 0-2, well away from the cell tested next, so that cell can
    // still be 1 only if marking leaves older marks alone.
    MarkOccupancyRect({0, 0, 0, 0}, grid, 180, 10);
    EXPECT_EQ(grid.CellAt(94, 34), 1) << "earlier marks stay";
    grid.Clear();
    EXPECT_EQ(MarkedBlock(grid), "none");
}

TEST(OccupancyGrid, CellAtReadsTheCellUnderAPointAndZeroOutsideTheGrid) {
    struct Case {
        const char* what;
        float x, y;
        std::uint8_t cell;
    };
    OccupancyGrid grid;
    // With every cell set, a 0 in the table below can come only from a point that is treated as
    // outside.
    for (auto& row : grid.cells) {
        for (std::uint8_t& cell : row) cell = 1;
    }
    // Coordinates are divided by the cell size and truncated toward zero, so -4 / 8 = -0.5 still
    // reads column 0 while -8 gives -1 and is outside. Downward, 143.9 / 9 is just under 16 and
    // reads row 15, and 144.1 / 9 is past it.
    const Case cases[] = {
        {"inside", 96, 72, 1},
        {"less than a cell left of the field reads column 0", -4, 72, 1},
        {"a whole cell left of it is outside", -8, 72, 0},
        {"less than a row above reads row 0", 96, -4, 1},
        {"a whole row above is outside", 96, -9, 0},
        {"the last column", 191.9f, 72, 1},
        {"past the last column", 192, 72, 0},
        {"the last row", 96, 143.9f, 1},
        {"past the last row", 96, 144.1f, 0},
        {"far away", 1e30f, 1e30f, 0},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 72, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CellAt(c.x, c.y), c.cell) << c.what;
    }
    grid.Clear();
    // Cells are indexed row first. The point (188, 140) falls in column 188 / 8 = 23 and row 140 /
    // 9 = 15, and x 180 falls one column to the left.
    grid.cells[15][23] = 1;
    EXPECT_EQ(grid.CellAt(188, 140), 1) << "the bottom-right cell reads like any other";
    EXPECT_EQ(grid.CellAt(180, 140), 0);
}

// The grid holds the marks of the frame stepped last: the update clears it
// first, then every enemy marks its shape at the end of its update.
class EnemyMarks : public PlaySceneFixture {};

TEST_F(EnemyMarks, ADyingEnemyKeepsMarkingUntilItsDeadStateAndAShapeMovesItsMarks) {
    SceneEnemy<1>* enemy = AddEnemy(96, 72, 100);
    ASSERT_NE(enemy, nullptr);
    enemy->dyingFrames = 3;
    Step();
    EXPECT_EQ(MarkedBlock(gs.occupancy), "columns 9-14 rows 5-9");
    // The shape now spans 32 to 48, cells 4 and 6, so the marks run over columns 2-7. Had the old
    // marks stayed, the block would reach to column 14.
    enemy->x = 40;
    Step();
    EXPECT_EQ(MarkedBlock(gs.occupancy), "columns 2-7 rows 5-9") << "last frame's marks were cleared";

    // The damage equals the enemy's 100 hit points, so one hit brings it to 0, and the shot dies
    // on that hit and cannot strike again.
    AddShot(TaskLayer::Shot, 40, 72, 100, true);
    Step();  // hp 0: the first frame of the destruction
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(enemy->destroyedCalls, 1);
    EXPECT_EQ(MarkedBlock(gs.occupancy), "columns 2-7 rows 5-9");
    Step(2);  // the third call sets the dead state; that frame still marks
    EXPECT_EQ(enemy->destroyedCalls, 3);
    EXPECT_EQ(enemy->Task::state, TaskState::Dead);
    EXPECT_EQ(MarkedBlock(gs.occupancy), "columns 2-7 rows 5-9");
    // The pass after the dead state unlinks the enemy before it can mark again, so the cleared
    // grid stays empty. The enemy pointer is not to be read after this.
    Step();
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::Enemy), 0u);
    EXPECT_EQ(MarkedBlock(gs.occupancy), "none");
}

}  // namespace
