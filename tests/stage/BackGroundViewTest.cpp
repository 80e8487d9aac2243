// The background view's step through the game's frames: lives, removal in
// order, the stable depth sort, points behind the camera and the scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackGroundFixture.h"

namespace {

using backscene::CellColour;
using backscene::Object;

class ViewStep : public BackGroundFixture {
public:
    // The cell columns of the list, front to back: the objects' tags.
    std::string Order() {
        std::string tags;
        for (const BackGroundObject& o : view().objects) {
            tags += static_cast<char>('A' + o.srcX / backscene::kCell);
        }
        return tags;
    }
};

TEST_F(ViewStep, AnObjectOfLifeLIsDrawnOnLPlusOneFrames) {
    struct Case {
        const char* what;
        std::int32_t life;
        int framesDrawn;
    };
    const Case cases[] = {
        {"life -1: removed before it is shown", -1, 0},
        {"life 0: one frame", 0, 1},
        {"life 1", 1, 2},
        {"life 6", 6, 7},
    };
    StageScriptWriter script;
    for (int i = 0; i < 4; ++i) {
        // Fixed 16 x 16 cells side by side on row 0 of the screen: kind 3 at
        // depth 1, centred at 80 + x.
        script.Add(0, 1003)
            .SetF32(0, static_cast<float>(-60 + 20 * i))
            .SetF32(1, 1.0f)
            .SetF32(2, 64.0f)
            .SetI32(3, 16 * i)
            .SetI32(4, 0)
            .SetI32(5, 16)
            .SetI32(6, 16)
            .SetI32(7, cases[i].life);
    }
    RunScript(script);
    int drawn[4] = {};
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        DrawBackGround();
        for (int i = 0; i < 4; ++i) {
            drawn[i] += CountIn(12 + 20 * i, 0, 16, 16, CellColour(i, 0)) == 256 ? 1 : 0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i], cases[i].framesDrawn) << cases[i].what;
    }
    EXPECT_TRUE(view().objects.empty());
}

TEST_F(ViewStep, RemovalKeepsTheOrderAndEqualDepthsStayInListOrder) {
    // Tags A to E at one depth with lives 4, 0, 4, 1, 4; F nearer, G farther.
    const std::int32_t lives[] = {4, 0, 4, 1, 4};
    for (int i = 0; i < 5; ++i) {
        view().AddObject(Object(3, 0, 2, 0, i, 0, lives[i]));
    }
    view().AddObject(Object(3, 0, 1, 0, 5, 0, 4));
    view().AddObject(Object(3, 0, 3, 0, 6, 0, 4));
    Step();
    EXPECT_EQ(Order(), "FABCDEG") << "ascending depth; equal depths in list order";
    Step();
    EXPECT_EQ(Order(), "FACDEG");
    Step();
    EXPECT_EQ(Order(), "FACEG");
    // Drawn from the back: the nearest cell is the one seen.
    DrawBackGround();
    EXPECT_EQ(Pixel(80, 72), CellColour(5, 0));
}

TEST_F(ViewStep, APointBehindTheCameraKeepsMovingWithTheScrollAndComesIntoView) {
    view().scroll[0] = 2.0f;
    view().scroll[1] = 1.0f;
    view().AddObject(Object(3, 0, -1.5f, 0, 2, 1, 100));
    struct Expected {
        float y, depth, screenX;
        bool drawn;
    };
    const Expected frames[] = {
        {-0.5f, -1, 0, false},  // never projected yet: the screen position stays 0
        {0.5f, 0.5f, 84, true},
        {1.5f, 1.5f, 80 + 4 / 1.5f, true},
    };
    view().objects[0].x = -2.0f;
    for (const Expected& e : frames) {
        Step();
        DrawBackGround();
        const BackGroundObject& o = view().objects[0];
        EXPECT_EQ(o.y, e.y);
        EXPECT_EQ(o.depth, e.depth) << "at y " << e.y;
        EXPECT_FLOAT_EQ(o.screenX, e.screenX) << "at y " << e.y;
        EXPECT_EQ(InkedBox() != "none", e.drawn) << "at y " << e.y;
    }
    // Going back behind the camera keeps the last screen position.
    const float last = view().objects[0].screenX;
    view().scroll[1] = -2.0f;
    Step();
    EXPECT_EQ(view().objects[0].depth, -1.0f);
    EXPECT_EQ(view().objects[0].screenX, last);
    DrawBackGround();
    EXPECT_EQ(InkedBox(), "none");
}

}  // namespace
