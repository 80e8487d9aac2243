#include "DemoEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DemoCell.h"
#include "engine/image/DIB4.h"

namespace demo {

namespace {

// The colours of a bullet: its rim, its body and its core. The assist
// display's bullets (types 10 to 19) glow green and cyan instead of red
// and orange.
struct BulletInk {
    std::uint8_t rim, body, core;
};
constexpr BulletInk kPlainInk{8, 9, 14};
constexpr BulletInk kAssistInk{11, 13, 15};

// A round bullet of radius r with a highlight at `glint` degrees.
void Orb(const Cell& c, double r, const BulletInk& ink, double glint) {
    const double gx = std::cos(Radians(glint)) * r * 0.5, gy = std::sin(Radians(glint)) * r * 0.5;
    c.Fill([&](double dx, double dy) -> std::uint8_t {
        const double d = std::hypot(dx, dy);
        if (d > r) return 0;
        if (std::hypot(dx - gx, dy - gy) < r * 0.35) return ink.core;
        return d > r - 1.2 ? ink.rim : ink.body;
    });
}

// The 20 bullet types, each in its cells: the animation along the row,
// the headings of types 7 and 9 along it too.
void PaintBullet(DIB4& sheet, int type, int x0, int y0) {
    const BulletInk& ink = type < 10 ? kPlainInk : kAssistInk;
    const int shape = type % 10;
    switch (shape) {
        case 0:  // a ball with its highlight running round, 16 cells
            for (int a = 0; a < 16; ++a) Orb({sheet, x0 + 16 * a, y0, 16}, 5.5, ink, a * 22.5);
            break;
        case 1:  // a ring with a turning spoke, 16 cells
            for (int a = 0; a < 16; ++a) {
                const Cell c{sheet, x0 + 16 * a, y0, 16};
                c.Fill([&](double dx, double dy) -> std::uint8_t {
                    const double d = std::hypot(dx, dy);
                    return d <= 5.5 && d >= 3.5 ? ink.rim : d < 2.0 ? ink.core : 0;
                });
                c.Line(0, 0, std::cos(Radians(a * 22.5)) * 5, std::sin(Radians(a * 22.5)) * 5, ink.body);
            }
            break;
        case 2:  // a small pulsing dot, 4 cells of 8
        case 8:  // a small pulsing square, 4 cells of 8
            for (int a = 0; a < 4; ++a) {
                const double r = 1.5 + (a == 2 ? 1.0 : a % 2 == 1 ? 0.5 : 0.0);
                Cell{sheet, x0 + 8 * a, y0, 8}.Fill([&](double dx, double dy) -> std::uint8_t {
                    const double d = shape == 2 ? std::hypot(dx, dy) : std::max(std::fabs(dx), std::fabs(dy));
                    return d <= r ? (d <= r - 1.0 ? ink.core : ink.body) : 0;
                });
            }
            break;
        case 3:  // a pulsing ball, 4 cells
        case 4:  // a large ball with a beating core, 4 cells
            for (int a = 0; a < 4; ++a) {
                const double r = shape == 3 ? 3.5 + 0.5 * (a % 2) + (a == 2 ? 0.5 : 0.0) : 6.0;
                Orb({sheet, x0 + 16 * a, y0, 16}, r, ink, 225.0 + (shape == 4 ? a * 90.0 : 0.0));
            }
            break;
        case 5:  // a diamond, 4 cells
            for (int a = 0; a < 4; ++a) {
                const double r = 4.5 + 0.5 * (a % 2);
                Cell{sheet, x0 + 16 * a, y0, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
                    const double d = std::fabs(dx) + std::fabs(dy);
                    return d <= r ? (d <= 2.0 ? ink.core : d > r - 1.2 ? ink.rim : ink.body) : 0;
                });
            }
            break;
        case 6:  // a turning star, 4 cells
            for (int a = 0; a < 4; ++a) {
                const Cell c{sheet, x0 + 16 * a, y0, 16};
                for (int arm = 0; arm < 4; ++arm) {
                    const double t = Radians(a * 22.5 + arm * 90.0);
                    c.Line(0, 0, std::cos(t) * 6, std::sin(t) * 6, ink.rim);
                }
                Orb(c, 2.5, ink, 0);
            }
            break;
        case 7:  // a needle for each 16th of a half turn, 8 x 8
            for (int k = 0; k < 16; ++k) {
                const double t = Radians(k * 11.25);
                const Cell c{sheet, x0 + 8 * k, y0, 8};
                c.Line(-std::cos(t) * 3.2, -std::sin(t) * 3.2, std::cos(t) * 3.2, std::sin(t) * 3.2, ink.body);
                c.Dot(static_cast<int>(std::lround(c.Centre())), static_cast<int>(std::lround(c.Centre())), ink.core);
            }
            break;
        case 9:  // an arrow for each 32nd of a turn, three rows of glow
            for (int row = 0; row < 3; ++row) {
                for (int k = 0; k < 32; ++k) {
                    const double t = Radians(k * 11.25);
                    const Cell c{sheet, x0 + 16 * k, y0 + 16 * row, 16};
                    const double fx = std::cos(t), fy = std::sin(t);
                    c.Line(-fx * 5, -fy * 5, fx * 5, fy * 5, ink.body);
                    for (double side : {-1.0, 1.0}) {
                        c.Line(fx * 5, fy * 5, fx * 1.5 - fy * 3 * side, fy * 1.5 + fx * 3 * side, ink.rim);
                    }
                    c.Dot(static_cast<int>(std::lround(c.Centre() + fx * 4)), static_cast<int>(std::lround(c.Centre() + fy * 4)),
                          row == 1 ? ink.core : ink.body);
                }
            }
            break;
        default:
            break;
    }
}

// Where the 20 types start (the aimed types 10 to 19 are the assist
// display's colours of 0 to 9).
struct BulletCells {
    int x, y;
};
constexpr BulletCells kBulletCells[20] = {
    {256, 16}, {0, 16},   {384, 0},  {64, 0},   {0, 0},   {128, 0},  {192, 0},  {384, 8},  {416, 0},  {512, 256},
    {768, 80}, {512, 80}, {896, 64}, {576, 64}, {512, 64}, {640, 64}, {704, 64}, {896, 72}, {928, 64}, {512, 304},
};

// The heat of a fireball: white at the core, through yellow, orange and
// red to dark at its edge and as it burns out.
std::uint8_t Heat(double h) {
    constexpr std::uint8_t kRamp[] = {7, 8, 9, 10, 14, 15};
    if (h <= 0.0) return 0;
    return kRamp[std::min(5, static_cast<int>(h * 6))];
}

// Phase p of n of an explosion that swells to `reach` of the cell and
// burns out from the middle, its edge broken by `lobes` bulges.
void Fireball(const Cell& c, int p, int n, int lobes) {
    const double t = static_cast<double>(p) / (n - 1);
    const double outer = c.Centre() * (0.35 + 0.65 * std::sqrt(t));
    const double hollow = t > 0.5 ? outer * (t - 0.5) * 1.6 : 0.0;
    c.Fill([&](double dx, double dy) -> std::uint8_t {
        const double wobble = 1.0 + 0.12 * std::sin(lobes * std::atan2(dy, dx) + p);
        const double d = std::hypot(dx, dy) / wobble;
        if (d > outer || d < hollow) return 0;
        return Heat((1.0 - d / (outer + 0.5)) * (1.15 - t) + 0.08);
    });
}

// A zig-zag bolt through the centre along `angle`, its kinks by `seed`.
void Bolt(const Cell& c, double angle, double half, int seed, std::uint8_t colour, std::uint8_t glow) {
    const double fx = std::cos(Radians(angle)), fy = std::sin(Radians(angle));
    double px = -fx * half, py = -fy * half;
    constexpr int kKinks = 4;
    for (int i = 1; i <= kKinks; ++i) {
        const double along = -half + 2.0 * half * i / kKinks;
        const double side = i == kKinks ? 0.0 : ((seed + i) % 3 - 1) * half * 0.35;
        const double nx = fx * along - fy * side, ny = fy * along + fx * side;
        c.Line(px, py, nx, ny, colour);
        px = nx;
        py = ny;
    }
    c.Dot(static_cast<int>(std::lround(c.Centre())), static_cast<int>(std::lround(c.Centre())), glow);
}

}  // namespace

void PaintPlaySprites(DIB4& common) {

    for (int type = 0; type < 20; ++type) PaintBullet(common, type, kBulletCells[type].x, kBulletCells[type].y);

    // A cancelled bullet: a ring opening and fading, 8 cells at (256, 0).
    constexpr std::uint8_t kFade[] = {15, 15, 3, 6, 6, 5, 5, 4};
    for (int f = 0; f < 8; ++f) {
        const double r = 1.5 + f * 0.8;
        Cell{common, 256 + 16 * f, 0, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx, dy);
            return d <= r && d >= r - 1.3 ? kFade[f] : 0;
        });
    }

    // The birth flash by heading: 32 cells, three rows of flicker at (0, 64).
    constexpr std::uint8_t kFlashInk[3][2] = {{15, 6}, {6, 5}, {14, 10}};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 32; ++k) {
            const double fx = std::cos(Radians(k * 11.25)), fy = std::sin(Radians(k * 11.25));
            Cell{common, 16 * k, 64 + 16 * row, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
                const double along = dx * fx + dy * fy, across = std::fabs(-dx * fy + dy * fx);
                if (along < -2.5 || along > 6.5) return 0;
                const double width = along < 0 ? 2.5 + along : 2.5 - along * 0.35;
                return across <= width ? (across <= width * 0.45 ? kFlashInk[row][0] : kFlashInk[row][1]) : 0;
            });
        }
    }

    // The lightning bullet by heading, three rows of flicker at (512, 0).
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 32; ++k) {
            Bolt({common, 512 + 16 * k, 16 * row, 16}, k * 11.25, 6.0, row + k, row == 1 ? 15 : 13, 3);
        }
    }
    // The lightning streak's three looks for each 16th of a half turn, its
    // cells centred five degrees on.
    for (int k = 0; k < 16; ++k) {
        const double angle = 5.0 + 11.25 * k + 5.625;
        Bolt({common, 8 * k, 32, 8}, angle, 3.5, 0, 13, 15);
        Bolt({common, 8 * k, 40, 8}, angle, 3.5, 1, 6, 15);
        Bolt({common, 128 + 8 * k, 32, 8}, angle, 3.5, 2, 15, 13);
    }

    // The explosions in three sizes, then the smoke.
    for (int p = 0; p < 14; ++p) Fireball({common, 256 + 16 * p, 208, 16}, p, 14, 5);
    for (int p = 0; p < 16; ++p) Fireball({common, 32 * p, 144, 32}, p, 16, 6);
    for (int p = 0; p < 16; ++p) Fireball({common, 512 + 64 * (p % 8), 128 + 64 * (p / 8), 64}, p, 16, 7);
    for (int p = 0; p < 16; ++p) {
        const double r = 2.5 + p * 0.33;
        Cell{common, 256 + 16 * p, 192, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx, dy);
            if (d > r) return 0;
            const bool thin = p > 8 && ((static_cast<int>(dx + 8) + static_cast<int>(dy + 8) + p) & 1) != 0;
            return thin ? 0 : d < r * 0.5 ? 6 : 7;
        });
    }

    // Wreckage tumbling through 16 cells at (0, 128).
    for (int a = 0; a < 16; ++a) {
        const double t = Radians(a * 22.5);
        const Cell c{common, 16 * a, 128, 16};
        const double ax = std::cos(t) * 5, ay = std::sin(t) * 5;
        const double bx = std::cos(t + 2.3) * 3.5, by = std::sin(t + 2.3) * 3.5;
        const double ex = std::cos(t + 3.9) * 4, ey = std::sin(t + 3.9) * 4;
        c.Fill([&](double dx, double dy) -> std::uint8_t {
            // Inside the triangle a, b, e by the signs of its edges.
            const auto edge = [&](double x0, double y0, double x1, double y1) {
                return (x1 - x0) * (dy - y0) - (y1 - y0) * (dx - x0);
            };
            const double e1 = edge(ax, ay, bx, by), e2 = edge(bx, by, ex, ey), e3 = edge(ex, ey, ax, ay);
            const bool inside = (e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0);
            return inside ? (dx * std::cos(t) + dy * std::sin(t) > 1.0 ? 6 : 4) : 0;
        });
    }

    // A ring's dot, the exhaust puff and the shot marks.
    Cell{common, 240, 184, 8}.Fill([](double dx, double dy) -> std::uint8_t {
        return std::hypot(dx, dy) <= 1.6 ? 13 : 0;
    });
    Cell{common, 248, 176, 8}.Fill([](double dx, double dy) -> std::uint8_t {
        return std::hypot(dx, dy) <= 3.2 ? 15 : 0;
    });
    for (int f = 0; f < 8; ++f) {
        const Cell c{common, 256 + 16 * f, 176, 16};
        const double inner = f * 0.7, outer = 2.5 + f * 0.6;
        for (int arm = 0; arm < 6; ++arm) {
            const double t = Radians(arm * 60.0 + f * 8.0);
            c.Line(std::cos(t) * inner, std::sin(t) * inner, std::cos(t) * outer, std::sin(t) * outer,
                   f < 4 ? 10 : 9);
        }
    }
}

void PaintEnemyEffectCells(DIB4& enemy) {
    // The engine flame: a tongue of fire pointing down, inside its 8 x 8.
    DIB4::FillRect(&enemy, 512, 0, 16, 16, 0);
    Cell{enemy, 512, 0, 8}.Fill([](double dx, double dy) -> std::uint8_t {
        const double width = 2.6 - (dy + 3.5) * 0.3;
        if (dy < -2.5 || dy > 3.0 || std::fabs(dx) > width) return 0;
        return std::fabs(dx) < width * 0.45 && dy < 1.0 ? 14 : dy < 1.5 ? 4 : 3;
    });
    // The shootable bullet: a dark ball with a glowing seam that turns
    // through eight cells.
    for (int a = 0; a < 8; ++a) {
        DIB4::FillRect(&enemy, 544 + 16 * a, 0, 16, 16, 0);
        const double t = Radians(a * 45.0);
        Cell{enemy, 544 + 16 * a, 0, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx, dy);
            if (d > 5.5) return 0;
            if (d > 4.4) return 1;
            return std::fabs(dx * std::sin(t) - dy * std::cos(t)) < 1.0 ? 14 : 12;
        });
    }
}

}  // namespace demo
