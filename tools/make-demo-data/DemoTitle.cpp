#include "DemoTitle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "DemoPaint.h"
#include "engine/image/DIB4.h"
#include "stage/Camera3D.h"
#include "stage/StageScriptWriter.h"

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The additive copies add indices with their low bits cleared, so the even
// indices run from dark to light (the sky's bands, glows, white) and the odd
// ones hold the flat colours of the ground and the figures.
constexpr Rgb kTitlePalette[DIB4::kColours] = {
    {8, 10, 26},     {12, 16, 34},    {16, 22, 56},    {22, 42, 54},
    {30, 40, 94},    {36, 78, 84},    {58, 66, 138},   {70, 128, 112},
    {104, 86, 164},  {54, 104, 186},  {182, 106, 158}, {96, 160, 120},
    {244, 156, 118}, {186, 216, 255}, {255, 212, 128}, {255, 255, 255},
};

namespace Ink {
enum : std::uint8_t {
    Night = 0,
    Silhouette = 1,
    DeepSky = 2,
    TileEdge = 3,
    TileDark = 5,
    TileLight = 7,
    Violet = 8,
    Water = 9,
    Pink = 10,
    Leaf = 11,
    Horizon = 12,
    Pale = 13,
    Glow = 14,
    White = 15,
};
}

// The sprites' places in the image.
struct Sprite {
    int x, y, w, h;
};
namespace cell {
constexpr Sprite kTileLight{0, 0, 32, 8};
constexpr Sprite kTileDark{0, 8, 32, 8};
constexpr Sprite kWater{0, 16, 32, 8};        // 2 x 2 cells
constexpr Sprite kHoleParticles{64, 0, 8, 8}; // 2 x 2 cells, read by the black hole
constexpr Sprite kStar{80, 0, 8, 8};
constexpr Sprite kOrb{80, 8, 8, 8};
constexpr Sprite kLight{96, 0, 32, 32};
constexpr Sprite kFlare{128, 0, 16, 16};
constexpr Sprite kLamp{160, 0, 16, 16};       // 2 x 2 cells
constexpr Sprite kCloud{192, 0, 64, 32};
constexpr Sprite kTree{0, 32, 16, 32};
constexpr Sprite kMoon{32, 32, 32, 32};
constexpr Sprite kStreak{64, 32, 32, 8};
constexpr Sprite kPenguin{128, 32, 32, 32};   // read by the penguin
constexpr Sprite kTwinkle{192, 32, 16, 16};   // 2 x 2 cells
constexpr Sprite kHills{0, 64, 256, 32};
constexpr Sprite kSky{0, 96, 192, 64};
constexpr Sprite kBeacon{192, 96, 16, 16};    // 2 x 2 cells
constexpr Sprite kCometHead{192, 128, 32, 32};  // two cells, read by the comet
constexpr Sprite kBubble{192, 160, 64, 64};     // read by the bubble
constexpr Sprite kTrail{0, 224, 32, 32};        // 16 cells, read by the comet
}  // namespace cell

// Pixels relative to a sprite's corner, clipped to it.
class Painter {
public:
    Painter(DIB4& image, const Sprite& s) : image_(image), s_(s) {}

    void Dot(int x, int y, std::uint8_t ink) const {
        if (x >= 0 && y >= 0 && x < s_.w && y < s_.h) {
            DIB4::SetPixel(&image_, s_.x + x, s_.y + y, ink);
        }
    }
    void Box(int x, int y, int w, int h, std::uint8_t ink) const {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                Dot(i, j, ink);
            }
        }
    }
    // A round glow centred in the box (cx, cy) of radius r along the even
    // indices: `inner` at the middle, falling to 2 at the rim; nothing
    // outside.
    void Glow(double cx, double cy, double r, int inner) const {
        for (int y = 0; y < s_.h; ++y) {
            for (int x = 0; x < s_.w; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < r) {
                    const int half = static_cast<int>(std::ceil(inner / 2 * (1.0 - d / r)));
                    Dot(x, y, static_cast<std::uint8_t>(2 * std::max(1, half)));
                }
            }
        }
    }
    void Ring(double cx, double cy, double r, double width, std::uint8_t ink) const {
        for (int y = 0; y < s_.h; ++y) {
            for (int x = 0; x < s_.w; ++x) {
                if (std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r) < width / 2) {
                    Dot(x, y, ink);
                }
            }
        }
    }
    // The same sprite moved to cell (column, row) of a grid of its size.
    Painter Cell(int column, int row) const { return Painter(image_, {s_.x + column * s_.w, s_.y + row * s_.h, s_.w, s_.h}); }

private:
    DIB4& image_;
    Sprite s_;
};

void PaintTiles(DIB4& image) {
    for (const auto& [sprite, ink] : {std::pair{cell::kTileLight, Ink::TileLight}, std::pair{cell::kTileDark, Ink::TileDark}}) {
        const Painter p(image, sprite);
        p.Box(0, 0, 32, 8, Ink::TileEdge);
        p.Box(1, 1, 30, 6, ink);
    }
    // The water's ripples move one step per cell.
    for (int phase = 0; phase < 4; ++phase) {
        const Painter p = Painter(image, cell::kWater).Cell(phase % 2, phase / 2);
        p.Box(0, 0, 32, 8, Ink::Water);
        for (int x = 0; x < 32; x += 8) {
            p.Box((x + 2 * phase) % 32, 2 + (x / 8) % 3, 4, 1, Ink::Pale);
        }
    }
}

void PaintSkyAndHills(DIB4& image) {
    // Bands from the deep sky at the top to the glow at the horizon, with a
    // checkered step between two bands.
    const Painter sky(image, cell::kSky);
    for (int y = 0; y < cell::kSky.h; ++y) {
        const int band = Ink::DeepSky + 2 * (y * 6 / cell::kSky.h);
        const bool step = (y * 6 % cell::kSky.h) > cell::kSky.h / 2;
        for (int x = 0; x < cell::kSky.w; ++x) {
            const int next = std::min(band + 2, static_cast<int>(Ink::Horizon));
            sky.Dot(x, y, static_cast<std::uint8_t>(step && ((x + y) & 1) != 0 ? next : band));
        }
    }
    // A ridge of two waves, dark below the line, a few lit windows.
    const Painter hills(image, cell::kHills);
    for (int x = 0; x < cell::kHills.w; ++x) {
        const int top = 14 + static_cast<int>(7 * std::sin(x * 2 * kPi / 97) + 4 * std::sin(x * 2 * kPi / 41));
        hills.Box(x, top, 1, cell::kHills.h - top, Ink::Silhouette);
    }
    for (int x : {37, 41, 150, 201}) {
        hills.Dot(x, 28, Ink::Glow);
    }
    const Painter cloud(image, cell::kCloud);
    for (const auto& [cx, cy, r] : {std::tuple{14.0, 20.0, 9.0}, {28.0, 15.0, 12.0}, {44.0, 19.0, 10.0}, {54.0, 23.0, 7.0}}) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x + 0.5 - cx, (y + 0.5 - cy) * 1.6);
                if (d < r) {
                    cloud.Dot(x, y, d < r - 3 || y > cy ? Ink::Violet : Ink::Pink);
                }
            }
        }
    }
}

void PaintLights(DIB4& image) {
    Painter(image, cell::kLight).Glow(16, 16, 16, Ink::Glow);
    const Painter flare(image, cell::kFlare);
    flare.Ring(8, 8, 5.5, 1.5, 6);
    flare.Glow(8, 8, 3, 4);
    const Painter star(image, cell::kStar);
    star.Box(3, 1, 2, 6, 4);
    star.Box(1, 3, 6, 2, 4);
    star.Box(3, 3, 2, 2, Ink::Glow);
    Painter(image, cell::kOrb).Glow(4, 4, 4, 6);
    for (int i = 0; i < 4; ++i) {
        // The black hole's particles: four small sparks, the lamp's and the
        // beacon's four phases, the twinkle's four sizes.
        Painter(image, cell::kHoleParticles).Cell(i % 2, i / 2).Glow(4, 4, 2.5 + i * 0.5, 8 + 2 * i);
        const Painter lamp = Painter(image, cell::kLamp).Cell(i % 2, i / 2);
        lamp.Glow(8, 8, 3.0 + 1.5 * i, 6 + 2 * i);
        const Painter twinkle = Painter(image, cell::kTwinkle).Cell(i % 2, i / 2);
        const int arm = 2 + 2 * (i == 3 ? 1 : i);
        twinkle.Box(8 - arm, 7, 2 * arm, 2, Ink::Pale);
        twinkle.Box(7, 8 - arm, 2, 2 * arm, Ink::Pale);
        twinkle.Box(7, 7, 2, 2, Ink::White);
        const Painter beacon = Painter(image, cell::kBeacon).Cell(i % 2, i / 2);
        beacon.Box(0, 0, 16, 16, Ink::Silhouette);
        beacon.Box(6, 4, 4, 12, Ink::TileEdge);
        beacon.Box(5, 2, 6, 3, i % 2 == 0 ? Ink::Glow : Ink::Horizon);
    }
}

void PaintFigures(DIB4& image) {
    const Painter tree(image, cell::kTree);
    tree.Box(7, 20, 2, 12, Ink::Silhouette);
    for (int y = 0; y < 22; ++y) {
        const int half = 1 + y * 6 / 22;
        tree.Box(8 - half, y, 2 * half, 1, y % 5 == 0 ? Ink::Leaf : Ink::TileDark);
    }
    const Painter moon(image, cell::kMoon);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool lit = std::hypot(x - 15.5, y - 15.5) < 13 && std::hypot(x - 21.5, y - 11.5) >= 11;
            if (lit) moon.Dot(x, y, std::hypot(x - 10.0, y - 18.0) < 3 ? Ink::Pale : Ink::White);
        }
    }
    const Painter streak(image, cell::kStreak);
    for (int x = 0; x < 32; ++x) {
        streak.Dot(x, 3 + x / 16, x > 26 ? Ink::White : x > 16 ? Ink::Pale : Ink::Violet);
    }
    // A penguin flapping over the road, beak to the right.
    const Painter penguin(image, cell::kPenguin);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double body = std::hypot((x - 15.5) / 9.0, (y - 17.0) / 13.0);
            if (body < 1.0) {
                const bool belly = std::hypot((x - 17.5) / 5.5, (y - 19.0) / 9.5) < 1.0;
                penguin.Dot(x, y, belly ? Ink::Pale : Ink::Silhouette);
            }
        }
    }
    penguin.Box(4, 12, 4, 10, Ink::Silhouette);
    penguin.Box(24, 12, 4, 10, Ink::Silhouette);
    penguin.Box(24, 8, 4, 2, Ink::Glow);
    penguin.Dot(19, 8, Ink::White);
    penguin.Box(11, 29, 4, 2, Ink::Glow);
    penguin.Box(18, 29, 4, 2, Ink::Glow);
}

// The comet's head in two sizes, its trail fading over 16 cells and the
// bubble's rim: additive sprites, so their indices stay small.
void PaintTaskCells(DIB4& image) {
    for (int i = 0; i < 2; ++i) {
        const Painter head = Painter(image, cell::kCometHead).Cell(i, 0);
        head.Glow(16, 16, 12 + 2 * i, 10 + 2 * i);
        head.Glow(16, 16, 4, Ink::Glow);
    }
    for (int i = 0; i < 16; ++i) {
        Painter(image, cell::kTrail).Cell(i % 8, i / 8).Glow(16, 16, 9.0 - i * 0.4, 8 - i * 6 / 16);
    }
    const Painter bubble(image, cell::kBubble);
    bubble.Ring(32, 32, 29, 3, 4);
    bubble.Ring(32, 32, 26, 2, 2);
    bubble.Glow(20, 18, 7, 8);
}

// ---- the script -------------------------------------------------------------

constexpr std::int32_t kLoopFrom = 2;  // the loop runs frame 1 again
constexpr std::int32_t kLoopAt = 600;  // ten seconds
constexpr std::int32_t kFirst = 1;
constexpr std::int32_t kForLoop = kLoopAt - kFirst;  // the life that lasts a loop

// The camera sways sideways and bobs while it looks down the road.
constexpr float kEyeHeight = 28.0f;
constexpr float kTargetY = 400.0f;
constexpr float kZoom = 2.0f;
constexpr int kCameraStep = 4;
float EyeX(std::int32_t frame) { return static_cast<float>(36.0 * std::sin(2 * kPi * frame / kForLoop)); }
float EyeZ(std::int32_t frame) { return static_cast<float>(kEyeHeight + 3.0 * std::sin(4 * kPi * frame / kForLoop)); }

// The ground comes toward the camera: a row every 20 frames 32 units
// apart, from 660 units out until it passes the eye.
constexpr float kScrollY = -1.6f;
constexpr std::int32_t kRowPeriod = 20;
constexpr float kRowSpacing = 32.0f;
constexpr float kFarRow = 660.0f;
constexpr std::int32_t kRowLife = 399;
constexpr int kRowsAhead = 19;

class TitleWriter {
public:
    explicit TitleWriter(StageScriptWriter& script) : script_(script), camera_(160.0f, 144.0f) {
        camera_.LookAt(EyeX(0), 0.0f, EyeZ(0), 0.0f, kTargetY, 0.0f, kZoom);
    }

    void Object(std::int32_t frame, std::int32_t kind, float x, float y, float z, const Sprite& s, std::int32_t life) {
        script_.Add(frame, 1000 + kind)
            .SetF32(0, x)
            .SetF32(1, y)
            .SetF32(2, z)
            .SetI32(3, s.x)
            .SetI32(4, s.y)
            .SetI32(5, s.w)
            .SetI32(6, s.h)
            .SetI32(7, life);
    }
    // An object far out at a point of the screen as the first camera sees
    // it, `distance` units along its view.
    void Far(std::int32_t kind, float sx, float sy, double distance, const Sprite& s) {
        const Camera3D::Matrix& m = camera_.lookAt;
        const double k = std::hypot(m[0][1], m[1][1], m[2][1]);
        const double depth = k * distance;
        double p[3] = {EyeX(0), 0.0, EyeZ(0)};
        for (int axis = 0; axis < 3; ++axis) {
            p[axis] += distance * m[axis][1] / k + (sx - 80.0) * depth * m[axis][0] + (72.0 - sy) * depth * m[axis][2];
        }
        Object(kFirst, kind, static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), s, kForLoop);
    }
    void Pixel(float sx, float sy, std::uint8_t colour) {
        Far(12, sx, sy, 90000.0, {colour, 0, 0, 0});
    }

    // One row of the ground at y: the road's tiles in a checker, water on
    // both sides, and by the row's number trees, lamps and orbs.
    void Row(std::int32_t frame, int n, float y, std::int32_t life) {
        for (int j = 0; j < 10; ++j) {
            Object(frame, 0, -144.0f + 32.0f * j, y, 0.0f, ((n + j) & 1) != 0 ? cell::kTileDark : cell::kTileLight, life);
        }
        for (int side : {-1, 1}) {
            for (int j = 0; j < 4; ++j) {
                Object(frame, 6, side * (176.0f + 32.0f * j), y, 0.0f, cell::kWater, life);
            }
            if (n % 2 == 0) {
                Object(frame, 1, side * 168.0f, y, 16.0f, cell::kTree, life);
            }
            if (n % 3 == 0) {
                Object(frame, 7, side * 232.0f, y, 10.0f, cell::kLamp, life);
            }
        }
        if (n % 4 == 0) {
            Object(frame, 2, static_cast<float>((n * 37) % 200 - 100), y, 30.0f, cell::kOrb, life);
        }
        if (n % 5 == 0) {
            Object(frame, 8, n % 10 == 0 ? -290.0f : 290.0f, y, 18.0f, cell::kLamp, life);
        }
    }

    StageScriptWriter& script_;
    Camera3D camera_;
};

void WriteLoop(StageScriptWriter& script) {
    TitleWriter w(script);
    // The loop starts from a clean view, so the comet of the last round is
    // gone; everything below is made again for the round.
    script.Add(kFirst, 1018);
    script.Add(kFirst, 1021).SetF32(0, 0.0f).SetF32(1, kScrollY).SetF32(2, 0.0f);
    script.Add(kFirst, 1019).SetI32(0, cell::kFlare.x).SetI32(1, cell::kFlare.y).SetI32(2, cell::kFlare.w).SetI32(3, cell::kFlare.h);
    script.Add(kFirst, 1020).SetI32(0, 8).SetI32(1, 4).SetI32(2, 2);
    for (std::int32_t f = kFirst; f < kLoopAt; f += kCameraStep) {
        script.Add(f, 2000)
            .SetF32(0, EyeX(f - kFirst))
            .SetF32(1, 0.0f)
            .SetF32(2, EyeZ(f - kFirst))
            .SetF32(3, 0.0f)
            .SetF32(4, kTargetY)
            .SetF32(5, 0.0f)
            .SetF32(6, kZoom);
    }

    // The sky, far beyond the ground: the bands, the hills on the horizon,
    // clouds, the light with its flare, a beacon, stars.
    w.Far(3, 80, 35, 100000.0, cell::kSky);
    w.Far(13, 112, 24, 95000.0, cell::kLight);
    w.Far(4, 40, 40, 80000.0, cell::kCloud);
    w.Far(4, 132, 20, 80000.0, cell::kCloud);
    w.Far(4, 80, 56, 60000.0, cell::kHills);
    w.Far(9, 22, 58, 50000.0, cell::kBeacon);
    Scatter stars{0x57A125};
    for (int i = 0; i < 40; ++i) {
        const auto sx = static_cast<float>(stars.Next() % 192) - 16.0f;
        const auto sy = static_cast<float>(stars.Next() % 50);
        w.Pixel(sx, sy, i % 3 == 0 ? Ink::White : Ink::Pale);
    }
    for (int i = 0; i < 6; ++i) {
        w.Far(5, static_cast<float>(10 + i * 27), static_cast<float>(6 + (i * 17) % 30), 85000.0, cell::kStar);
    }
    for (int i = 0; i < 4; ++i) {
        w.Far(10, static_cast<float>(24 + i * 38), static_cast<float>(12 + (i * 11) % 24), 85000.0, cell::kTwinkle);
        w.Far(11, static_cast<float>(44 + i * 31), static_cast<float>(30 - (i * 7) % 20), 85000.0, cell::kTwinkle);
    }

    // The ground as it stands when the loop comes round, then a new row
    // every 20 frames.
    for (int m = 1; m <= kRowsAhead; ++m) {
        w.Row(kFirst, -m, kFarRow - kRowSpacing * m, kRowLife - kRowPeriod * m);
    }
    for (int n = 0; kFirst + n * kRowPeriod < kLoopAt; ++n) {
        w.Row(kFirst + n * kRowPeriod, n, kFarRow, kRowLife);
    }

    // The moon and two shooting stars on the screen itself.
    const auto still = [&](std::int32_t frame, float x, float y, const Sprite& s, std::int32_t life) {
        script.Add(frame, 1026).SetF32(0, x).SetF32(1, y).SetI32(2, s.x).SetI32(3, s.y).SetI32(4, s.w).SetI32(5, s.h).SetI32(6, life);
    };
    still(kFirst, 12, 6, cell::kMoon, kForLoop + 1);
    still(250, 100, 18, cell::kStreak, 10);
    still(480, 36, 30, cell::kStreak, 10);

    // The background tasks: a comet across the sky, a penguin over the road,
    // a bubble drifting in from the right, a black hole above the hills and a
    // heat-haze wave.
    script.Add(60, 1015).SetF32(0, -900).SetF32(1, 1600).SetF32(2, 260).SetF32(3, 5).SetF32(4, 0).SetF32(5, -0.4f);
    script.Add(100, 1014).SetF32(0, 210).SetF32(1, 100).SetF32(2, 185).SetF32(3, 0.4f);
    script.Add(140, 1017).SetF32(0, -160).SetF32(1, 120).SetF32(2, 50).SetF32(3, 1.1f).SetF32(4, -0.1f).SetF32(5, 0.04f).SetI32(6, 280);
    script.Add(280, 1016).SetF32(0, 60).SetF32(1, 160).SetF32(2, 60).SetI32(3, 240);
    script.Add(420, 1025).SetF32(0, 1.5f).SetI32(1, 90);
}

}  // namespace

void PaintTitleImage(DIB4& image) {
    image.Create(title::kWidth, title::kHeight);
    SetPalette(image, kTitlePalette);
    PaintTiles(image);
    PaintSkyAndHills(image);
    PaintLights(image);
    PaintFigures(image);
    PaintTaskCells(image);
}

std::vector<std::uint8_t> TitleScript(const char16_t* music) {
    constexpr std::int32_t kOpenMusic = 2011;
    constexpr std::int32_t kPlayMusic = 2012;
    constexpr std::int32_t kLoopMark = 2007;
    constexpr std::int32_t kLoop = 2008;
    StageScriptWriter script;
    script.Add(0, kOpenMusic).SetName(music);
    script.Add(0, kPlayMusic);
    script.Add(kLoopFrom, kLoopMark).SetI32(0, kLoopFrom);
    WriteLoop(script);
    script.Add(kLoopAt, kLoop);
    return script.Bytes();
}

}  // namespace demo
