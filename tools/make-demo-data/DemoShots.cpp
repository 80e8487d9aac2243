#include "DemoShots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DemoCell.h"

namespace demo {

namespace {

// The player's shots by heading, 32 cells of 16 x 16 from the left edge:
// a bolt along the heading, its tail, body and tip in three colours; the
// sting shot a thin dart with barbs; the homing shot a teardrop.
enum class ShotLook { Bolt, Dart, Drop };
struct ShotRowLook {
    int y;
    ShotLook look;
    std::uint8_t tail, body, tip;
};
constexpr ShotRowLook kShotRows[] = {
    {224, ShotLook::Drop, 4, 13, 15},   // homing shot, power blades
    {240, ShotLook::Dart, 11, 13, 15},  // sting shot
    {256, ShotLook::Bolt, 5, 6, 15},    // plain shot
    {272, ShotLook::Bolt, 9, 10, 15},   // power shot
};

// The half width of a shot's shape at a distance along its heading from the
// cell's centre; below 0 beyond its ends.
double ShotHalfWidth(ShotLook look, double along) {
    switch (look) {
        case ShotLook::Bolt:
            return std::fabs(along) > 5.5 ? -1.0 : 1.6 - std::fabs(along) * 0.12;
        case ShotLook::Dart:
            return along < -6.0 || along > 6.5 ? -1.0 : 0.8;
        case ShotLook::Drop:
            return along < -5.0 || along > 4.5 ? -1.0 : 1.0 + (4.5 - along) * 0.22;
    }
    return -1.0;
}

// The blast a missile leaves: a burst of eight phases, a hot ring that
// swells and breaks up as it cools.
void PaintMissileBlast(DIB4& sheet) {
    constexpr std::uint8_t kHeat[] = {15, 14, 10, 10, 9, 9, 8, 8};
    for (int f = 0; f < 8; ++f) {
        const double outer = 3.0 + f * 0.6, inner = f * 0.55;
        Cell{sheet, 384 + 16 * f, 176, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx, dy);
            if (d > outer || d < inner) return 0;
            // Later phases let gaps through the ring.
            const int gap = (static_cast<int>(std::atan2(dy, dx) * 4.0 + 16.0) + f) % 4;
            if (f >= 4 && gap == 0) return 0;
            return d < (inner + outer) / 2 ? kHeat[f] : kHeat[std::min(f + 1, 7)];
        });
    }
}

}  // namespace

void PaintShotSprites(DIB4& sheet) {
    PaintMissileBlast(sheet);
    for (const ShotRowLook& row : kShotRows) {
        for (int k = 0; k < 32; ++k) {
            const double fx = std::cos(Radians(k * 11.25)), fy = std::sin(Radians(k * 11.25));
            const Cell c{sheet, 16 * k, row.y, 16};
            c.Fill([&](double dx, double dy) -> std::uint8_t {
                const double along = dx * fx + dy * fy, across = std::fabs(-dx * fy + dy * fx);
                if (across > ShotHalfWidth(row.look, along)) return 0;
                return along > 2.5 ? row.tip : along > -2.0 ? row.body : row.tail;
            });
            if (row.look == ShotLook::Dart) {
                for (double side : {-1.0, 1.0}) {
                    c.Line(-fx * 3.5 - fy * 2.5 * side, -fy * 3.5 + fx * 2.5 * side, -fx * 1.0, -fy * 1.0, row.tail);
                }
            }
        }
    }
}

}  // namespace demo
