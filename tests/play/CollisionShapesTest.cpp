// The hit shapes and the angle wrap that every hit test and heading of play
// goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Maths.h"
#include "play/CollisionRects.h"
#include "play/NormalizeAngle.h"
#include "support/play/PlayScene.h"

namespace {

// Wraps a single rectangle, given relative to its owner, as a shape. The owner's position is
// passed separately on every call.
CollisionRects<float, 1> One(Rect r) {
    CollisionRects<float, 1> shape;
    shape.rects[0] = r;
    return shape;
}

// The shapes take coordinates by address. Passing the parameters by value here gives the cases
// something addressable, so they can use plain literals.
bool Contains(CollisionBase<float>& shape, float ox, float oy, float px, float py) {
    return shape.ContainsPoint(&ox, &oy, &px, &py);
}
bool Overlaps(CollisionBase<float>& shape, float ox, float oy, float rx, float ry, Rect r) {
    return shape.OverlapsRect(&ox, &oy, &rx, &ry, &r);
}
// Both positions come before the other shape in the argument list, the asked shape's own first.
// Swapping them would move each shape to the other's place.
bool Collide(CollisionBase<float>& a, float ax, float ay, CollisionBase<float>& b, float bx, float by) {
    return a.Collides(&ax, &ay, &bx, &by, &b);
}

TEST(CollisionShapes, PointsAreInsideOnTheLeftAndTopEdgesAndOutsideOnTheRightAndBottom) {
    // Left and top edges belong to the rectangle, right and bottom ones do not, so two rectangles
    // side by side never both hold a point. std::nextafter gives the closest float on one side of
    // an edge. Every ordered comparison with NaN is false, so a NaN point must come out as
    // outside.
    struct Case {
        const char* what;
        float px, py;
        bool inside;
    };
    // {-8, -4, 8, 4} at (100, 50) covers x 92..108 and y 46..54, half open.
    const Case cases[] = {
        {"centre", 100, 50, true},
        {"left edge", 92, 50, true},
        {"right edge", 108, 50, false},
        {"just inside the right edge", std::nextafter(108.0f, 0.0f), 50, true},
        {"top edge", 100, 46, true},
        {"bottom edge", 100, 54, false},
        {"top-left corner", 92, 46, true},
        {"bottom-right corner", 108, 54, false},
        {"left of it", std::nextafter(92.0f, 0.0f), 50, false},
        {"NaN is nowhere", std::numeric_limits<float>::quiet_NaN(), 50, false},
    };
    CollisionRects<float, 1> shape = One({-8, -4, 8, 4});
    for (const Case& c : cases) {
        EXPECT_EQ(Contains(shape, 100, 50, c.px, c.py), c.inside) << c.what;
    }
}

TEST(CollisionShapes, RectanglesThatShareAnEdgeDoNotOverlapAndAnyStepInwardDoes) {
    struct Case {
        const char* what;
        float rx, ry;  // where {-4, -4, 4, 4} is placed against {-8, -8, 8, 8} at (0, 0)
        bool overlaps;
    };
    // The half sizes add up to 8 + 4 = 12, the distance at which the edges just meet. This is the
    // largest float below it, the smallest overlap that can be tried there.
    const float inward = std::nextafter(12.0f, 0.0f);
    const Case cases[] = {
        {"same place", 0, 0, true},
        {"touching on the right", 12, 0, false},
        {"a step inward from the right", inward, 0, true},
        {"touching on the left", -12, 0, false},
        {"a step inward from the left", -inward, 0, true},
        {"touching below", 0, 12, false},
        {"a step inward from below", 0, inward, true},
        {"touching above", 0, -12, false},
        {"touching at a corner", 12, 12, false},
        {"a step inward at the corner", inward, inward, true},
        {"far away", 100, 0, false},
    };
    CollisionRects<float, 1> shape = One({-8, -8, 8, 8});
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(shape, 0, 0, c.rx, c.ry, {-4, -4, 4, 4}), c.overlaps) << c.what;
    }
}

TEST(CollisionShapes, AZeroSizeRectangleHoldsNoPointButActsAsAPointAgainstRectangles) {
    // Overlap compares edges strictly, so a rectangle without size behaves as a point that must
    // lie truly inside the other one. On an edge it does not count, and two such points at the
    // same place do not overlap.
    struct Case {
        const char* what;
        Rect other;  // placed at (50, 50), where the zero shape's owner also stands
        float ox, oy;
        bool overlaps;
    };
    const Case cases[] = {
        {"a rectangle round the owner", {-4, -4, 4, 4}, 50, 50, true},
        {"the owner on its left edge", {0, -4, 4, 4}, 50, 50, false},
        {"the owner on its bottom edge", {-4, -4, 4, 0}, 50, 50, false},
        {"a rectangle beside the owner", {1, -4, 4, 4}, 50, 50, false},
        {"another zero rectangle at the owner", {0, 0, 0, 0}, 50, 50, false},
    };
    // Nothing is assigned: a new shape starts with its rectangles at zero.
    CollisionRects<float, 1> zero;
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(zero, c.ox, c.oy, 50, 50, c.other), c.overlaps) << c.what;
    }
    // Half-open edges would need 50 <= x < 50 here, which no point satisfies.
    EXPECT_FALSE(Contains(zero, 50, 50, 50, 50)) << "not even its owner's own point";

    // A shape whose owner left three of its four rectangles at zero is still
    // hit by anything that encloses the owner's position.
    CollisionRects<float, 4> mostlyZero;
    mostlyZero.rects[3] = {20, 20, 24, 24};
    // The fourth rectangle covers 70 to 74, far from this one at 49 to 51. The hit comes from the
    // zero rectangles, which act as the point (50, 50).
    EXPECT_TRUE(Overlaps(mostlyZero, 50, 50, 50, 50, {-1, -1, 1, 1}));
    EXPECT_TRUE(Overlaps(mostlyZero, 50, 50, 72, 72, {-1, -1, 1, 1})) << "and by its one real rectangle";
    // At 59 to 61 the rectangle neither encloses 50 nor reaches 70, so both ways of being hit are
    // ruled out.
    EXPECT_FALSE(Overlaps(mostlyZero, 50, 50, 60, 60, {-1, -1, 1, 1}));
}

TEST(CollisionShapes, CollidesGivesTheSameAnswerWhicheverShapeIsAsked) {
    // The box lies 40 from B's owner. With B at (-40, -40) it covers 0 to 4 and lands on A,
    // although B's own point is far off. At (-52, -52) it ends at -8, exactly on A's corner, and
    // does not count.
    struct Case {
        const char* what;
        float bx, by;
        bool collide;
    };
    // A: two rectangles at (0, 0): {-8, -8, 8, 8} and {20, -2, 30, 2}.
    // B: a box {40, 40, 44, 44} away from its owner, and a rectangle left at
    // zero size, which acts as the point of B's position.
    const Case cases[] = {
        {"B's point on A's first rectangle", 5, 5, true},
        {"B's point on A's second rectangle", 25, 0, true},
        {"B's point between them", 14, 0, false},
        {"B's point on A's right edge", 8, 0, false},
        {"B's box on A", -40, -40, true},
        {"B's box touching A's corner", -52, -52, false},
        {"nothing near", 0, 60, false},
    };
    CollisionRects<float, 2> a;
    a.rects[0] = {-8, -8, 8, 8};
    a.rects[1] = {20, -2, 30, 2};
    // Only the first rectangle gets a value below; the second stays at zero and supplies the point
    // the cases speak of.
    CollisionRects<float, 2> b;
    b.rects[0] = {40, 40, 44, 44};
    for (const Case& c : cases) {
        EXPECT_EQ(Collide(a, 0, 0, b, c.bx, c.by), c.collide) << c.what << ", asking A";
        // Each shape must keep its own position when the roles are swapped, or the second call
        // would test another arrangement.
        EXPECT_EQ(Collide(b, c.bx, c.by, a, 0, 0), c.collide) << c.what << ", asking B";
    }
}

TEST(CollisionShapes, EveryShapeOfTheGameCountsAndAddressesItsRectangles) {
    CollisionRects<float, 129> body;
    // Going through the base class checks that the count and the addresses are right for callers
    // that do not know the number of rectangles.
    CollisionBase<float>& shape = body;
    EXPECT_EQ(shape.Count(), 129u);
    EXPECT_EQ(shape.Rect(0), &body.rects[0]);
    EXPECT_EQ(shape.Rect(128), &body.rects[128]);
    for (const Rect& r : body.rects) {
        EXPECT_EQ(r.left, 0.0f);
        EXPECT_EQ(r.top, 0.0f);
        EXPECT_EQ(r.right, 0.0f);
        EXPECT_EQ(r.bottom, 0.0f);
    }
    // Only the last rectangle holds the point: all of them take part.
    shape.Rect(128)->right = shape.Rect(128)->bottom = 1.0f;
    // The first 128 rectangles have no size and hold no point, so a true answer proves that the
    // search gets to the last one.
    EXPECT_TRUE(Contains(shape, 0, 0, 0.5f, 0.5f));
}

TEST(CollisionShapes, NormalizeAngleWrapsIntoZeroTo360) {
    struct Case {
        float in, out;
    };
    // Results lie from 0 up to but not including 360. The case -1e-6 matters because adding 360 to
    // it rounds to exactly 360 in a float, and that has to come out as 0 too.
    const Case cases[] = {
        {-90.0f, 270.0f}, {360.0f, 0.0f},   {720.0f, 0.0f},    {360.5f, 0.5f},
        {0.0f, 0.0f},     {359.5f, 359.5f}, {-720.0f, 0.0f},   {-0.0f, 0.0f},
        {-1e-6f, 0.0f},   {1080.25f, 0.25f}, {-359.75f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeAngle(&c.in), c.out) << c.in;
        EXPECT_EQ(NormalizeAngle(&c.in), NormalizeDegrees(c.in)) << "one body with the engine's, " << c.in;
    }
}

TEST(CollisionShapes, AShotStartsUnlinkedAtFrameZeroWithItsVelocityFromAngleAndSpeed) {
    struct Case {
        float angle, speed;
    };
    for (const Case c : {Case{0, 4}, Case{90, 4}, Case{270, 8}, Case{45, 2.5f}, Case{200, 0}}) {
        SceneShot shot(10.0f, 20.0f, c.angle, c.speed, 90);
        // The conversion to radians runs in double with the float value of pi and is narrowed once
        // at the end. The velocities are compared exactly, so a different order of rounding here
        // could fail in the last bit.
        const float a = static_cast<float>(static_cast<double>(c.angle) / 180.0 * 3.1415927410125732);
        EXPECT_EQ(shot.vx, CosF(a) * c.speed) << c.angle;
        EXPECT_EQ(shot.vy, SinF(a) * c.speed) << c.angle;
        EXPECT_EQ(shot.x, 10.0f);
        EXPECT_EQ(shot.y, 20.0f);
        EXPECT_EQ(shot.frame, 0);
        // The layer stays at -128 because the shot is built directly and never linked into a task
        // list.
        EXPECT_EQ(shot.layer, -128);
        EXPECT_EQ(shot.owner, nullptr);
        EXPECT_EQ(shot.state, TaskState::Running);
        EXPECT_EQ(shot.GetX(), 10.0f);
        EXPECT_EQ(shot.GetY(), 20.0f);
    }
}

}  // namespace
