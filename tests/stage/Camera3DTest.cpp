// The background camera: the first projection, points behind the eye, the
// look-at matrix in its special positions and the depth scale k.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "stage/Camera3D.h"

namespace {

struct Projected {
    bool inFront;
    float depth, screenX, screenY;
};

Projected Project(const Camera3D& camera, float x, float y, float z) {
    Projected p{false, 0.0f, -7.0f, -9.0f};  // kept where the point is not in front
    p.inFront = camera.Project(x, y, z, p.depth, p.screenX, p.screenY);
    return p;
}

TEST(Camera3D, TheFirstProjectionIsDepthYAndScreenCentrePlusXAndMinusZOverY) {
    const Camera3D camera(160.0f, 144.0f);
    struct Case {
        const char* what;
        float x, y, z;
        Projected expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"on the axis", 0, 1, 0, {true, 1, 80, 72}},
        {"right and down", 10, 2, -4, {true, 2, 85, 74}},
        {"left and up, far", -3, 4, 8, {true, 4, 79.25f, 70}},
        {"just in front", 1, 0.5f, 1, {true, 0.5f, 82, 70}},
        {"on the eye's plane", 5, 0, 5, {false, 0, -7, -9}},
        {"behind the eye", 5, -1, 5, {false, -1, -7, -9}},
        {"at no number", 0, nan, 0, {false, nan, -7, -9}},
    };
    for (const Case& c : cases) {
        const Projected p = Project(camera, c.x, c.y, c.z);
        EXPECT_EQ(p.inFront, c.expected.inFront) << c.what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.depth), std::bit_cast<std::uint32_t>(c.expected.depth))
            << c.what << ": the depth is always stored";
        EXPECT_EQ(p.screenX, c.expected.screenX) << c.what;
        EXPECT_EQ(p.screenY, c.expected.screenY) << c.what;
    }
}

// Rows x, y, z of one column of the look-at matrix.
struct Column {
    float x, y, z;
};
Column ColumnOf(const Camera3D& camera, int column) {
    return {camera.lookAt[0][column], camera.lookAt[1][column], camera.lookAt[2][column]};
}

TEST(Camera3D, LookAtInItsSpecialPositionsAndTheProjectionFollowsIt) {
    const float k = std::bit_cast<float>(0x3be38a2du);  // zoom 1 / (144 + 0.01f), below
    struct Case {
        const char* what;
        float eye[3], target[3];
        Column right, forward, up;
    };
    const Case cases[] = {
        // c1 = 1, s1 = 0, c2 = 1, s2 = 0.
        {"eye at the target", {5, 6, 7}, {5, 6, 7}, {0, -1, 0}, {k, 0, 0}, {0, 0, 1}},
        // c1 = 1, s1 = 0, c2 = 0, s2 = 1: forward is straight down.
        {"eye straight above", {2, 3, 10}, {2, 3, 0}, {0, -1, 0}, {0, 0, -k}, {1, 0, 0}},
        // s2 = -1: forward straight up.
        {"eye straight below", {2, 3, -10}, {2, 3, 0}, {0, -1, 0}, {0, 0, k}, {-1, 0, 0}},
        // Looking along +y: c1 = 0, s1 = 1.
        {"level, along +y", {0, -5, 0}, {0, 5, 0}, {1, 0, 0}, {0, k, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Camera3D camera(160.0f, 144.0f);
        camera.LookAt(c.eye[0], c.eye[1], c.eye[2], c.target[0], c.target[1], c.target[2], 1.0f);
        const Column columns[3] = {ColumnOf(camera, 0), ColumnOf(camera, 1), ColumnOf(camera, 2)};
        const Column expected[3] = {c.right, c.forward, c.up};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(columns[j].x, expected[j].x) << c.what << ", column " << j;
            EXPECT_EQ(columns[j].y, expected[j].y) << c.what << ", column " << j;
            EXPECT_EQ(columns[j].z, expected[j].z) << c.what << ", column " << j;
            const float translation = -(c.eye[0] * expected[j].x + c.eye[1] * expected[j].y + c.eye[2] * expected[j].z);
            EXPECT_EQ(camera.lookAt[3][j], translation) << c.what << ", column " << j;
        }
        for (int row = 0; row < 4; ++row) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(camera.projection[row][j], camera.lookAt[row][j]) << c.what;
            }
        }
    }
}

TEST(Camera3D, TheDepthScaleUsesThe32BitFloat001AndGrowsWithTheZoom) {
    struct Case {
        float zoom;
        std::uint32_t k;
    };
    // zoom / (144 + 0.01f) in double, rounded once: a division of f32s
    // gives 0x3be38a2e and 0x3f31c3f4 instead.
    for (const Case c : {Case{1.0f, 0x3be38a2du}, Case{100.0f, 0x3f31c3f3u}, Case{0.0f, 0u}}) {
        Camera3D camera(160.0f, 144.0f);
        camera.LookAt(0, 0, 0, 0, 1, 0, c.zoom);
        EXPECT_EQ(camera.lookAt[0][1], 0.0f) << c.zoom;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(camera.lookAt[1][1]), c.k) << c.zoom;
    }
    // A camera at the origin looking along +y with zoom 144.01 shows the
    // first projection again: depth y, screen 80 + x / y, 72 - z / y.
    Camera3D camera(160.0f, 144.0f);
    camera.LookAt(0, 0, 0, 0, 1, 0, 144.01f);
    const Projected p = Project(camera, 8, 2, 4);
    EXPECT_TRUE(p.inFront);
    EXPECT_NEAR(p.depth, 2.0f, 1e-6);
    EXPECT_NEAR(p.screenX, 84.0f, 1e-5);
    EXPECT_NEAR(p.screenY, 70.0f, 1e-5);
}

}  // namespace
