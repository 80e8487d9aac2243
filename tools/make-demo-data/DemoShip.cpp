#include "DemoShip.h"

#include <cmath>
#include <cstdint>

#include "DemoCell.h"
#include "engine/image/DIB4.h"

namespace demo {

namespace {

// The ship, pointing up, leaning by `lean` (-1 hard left .. 1 hard right):
// the wing on the side it leans to is foreshortened.
std::uint8_t ShipInk(double dx, double dy, double lean) {
    const double hull = 2.2 + (dy + 12.0) * 0.12;
    if (dy >= -13.0 && dy <= 10.0 && std::fabs(dx) <= hull) {
        if (std::hypot(dx / 1.6, (dy + 5.0) / 3.0) <= 1.0) return 13;  // the cockpit
        if (dy >= 8.0 && std::fabs(std::fabs(dx) - 2.5) < 1.2) return 9;  // the nozzles
        return std::fabs(dx) > hull - 1.0 ? 6 : 5;
    }
    const double side = dx < 0 ? -1.0 : 1.0;
    const double span = 14.0 * (1.0 - 0.4 * lean * side);
    if (dy >= -1.0 && dy <= 8.0 && std::fabs(dx) <= span * (dy + 1.0) / 9.0) {
        return std::fabs(dx) > span * (dy + 1.0) / 9.0 - 1.2 || dy > 7.0 ? 6 : 4;
    }
    return 0;
}

void PaintShip(DIB4& common) {
    for (int column = 0; column < 7; ++column) {
        const double lean = (column - 3) / 3.0;
        Cell{common, 32 * column, 176, 32}.Fill([&](double dx, double dy) { return ShipInk(dx, dy, lean); });
    }
}

// A ring with a bright arc running round it, phase a of 16.
void PaintShield(DIB4& common) {
    for (int a = 0; a < 16; ++a) {
        const double bright = Radians(a * 22.5);
        Cell{common, 256 + 16 * a, 128, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx, dy);
            if (d > 7.5 || d < 5.5) return 0;
            const double off = std::fabs(std::remainder(std::atan2(dy, dx) - bright, 2 * kPi));
            return off < 0.6 ? 15 : off < 1.2 ? 6 : 13;
        });
    }
}

void PaintAnchor(DIB4& common) {
    const Cell c{common, 224, 176, 16};
    c.Fill([](double dx, double dy) -> std::uint8_t {
        const double ring = std::hypot(dx, dy + 5.0);
        if (ring <= 2.2 && ring >= 1.0) return 14;
        if (std::fabs(dx) <= 0.8 && dy >= -3.0 && dy <= 5.5) return 10;
        if (std::fabs(dy + 2.0) <= 0.6 && std::fabs(dx) <= 3.5) return 10;
        const double arm = std::hypot(dx, dy - 1.0);
        if (dy > 1.0 && arm >= 4.8 && arm <= 6.2) return 14;
        return 0;
    });
}

// A chain link for each 16th of a turn: the markers use the first eight,
// the rings (the secret ring's dots) all sixteen.
void PaintMarkerLinks(DIB4& common) {
    for (int k = 0; k < 16; ++k) {
        const double t = Radians(k * 22.5);
        Cell{common, 128 + 8 * k, 40, 8}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double along = dx * std::cos(t) + dy * std::sin(t);
            const double across = -dx * std::sin(t) + dy * std::cos(t);
            const double d = std::hypot(along / 3.4, across / 2.0);
            return d <= 1.0 && d >= 0.45 ? 15 : 0;
        });
    }
}

void PaintHitMarker(DIB4& common) {
    Cell{common, 248, 184, 8}.Fill([](double dx, double dy) -> std::uint8_t {
        const double d = std::hypot(dx, dy);
        return d <= 1.2 ? 15 : d <= 3.4 && d >= 2.4 ? 12 : 0;
    });
}

// The energy item: a green gem whose glint runs round; the score item: a
// cyan crystal turning; the medal: a gold coin spinning.
void PaintItems(DIB4& common) {
    for (int k = 0; k < 16; ++k) {
        const double glint = Radians(k * 22.5);
        Cell{common, 256 + 16 * k, 112, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::fabs(dx) + std::fabs(dy);
            if (d > 5.5) return 0;
            if (std::hypot(dx - std::cos(glint) * 2.5, dy - std::sin(glint) * 2.5) < 1.3) return 15;
            return d > 4.5 ? 3 : 11;
        });
        const double width = 1.0 + 4.0 * std::fabs(std::cos(Radians(k * 11.25)));
        Cell{common, 16 * k, 112, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::fabs(dx) / width + std::fabs(dy) / 6.0;
            if (d > 1.0) return 0;
            return dx < 0 ? 6 : d > 0.75 ? 15 : 13;
        });
    }
    Cell{common, 224, 192, 16}.Fill([](double dx, double dy) -> std::uint8_t {
        const double d = std::hypot(dx, dy);
        return d <= 7.5 && d >= 6.0 ? 15 : d < 6.0 && d >= 5.0 ? 3 : 0;
    });
    for (int k = 0; k < 8; ++k) {
        const double width = 0.8 + 5.2 * std::fabs(std::cos(Radians(k * 22.5)));
        Cell{common, 16 * k, 48, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double d = std::hypot(dx / width, dy / 6.0);
            if (d > 1.0) return 0;
            return d > 0.8 ? 9 : d < 0.45 ? 14 : 10;
        });
    }
}

// The Device ship's drone for each of 32 headings: a small dart with a
// bright core and two fins, pointing along its heading.
void PaintDrone(DIB4& common) {
    for (int n = 0; n < 32; ++n) {
        const double t = Radians(n * 11.25);
        const double fx = std::cos(t), fy = std::sin(t);
        Cell{common, 16 * n, 352, 16}.Fill([&](double dx, double dy) -> std::uint8_t {
            const double along = dx * fx + dy * fy;
            const double across = -dx * fy + dy * fx;
            if (std::hypot(along, across) <= 1.6) return 15;
            if (along >= -4.5 && along <= 6.0 && std::fabs(across) <= (6.0 - along) * 0.35) {
                return std::fabs(across) > (6.0 - along) * 0.35 - 1.0 ? 10 : 14;
            }
            if (along >= -5.5 && along <= -1.5 && std::fabs(std::fabs(across) - 4.0) <= 1.0) return 9;
            return 0;
        });
    }
}

}  // namespace

void PaintShipSprites(DIB4& common) {
    PaintShip(common);
    PaintShield(common);
    PaintAnchor(common);
    PaintMarkerLinks(common);
    PaintHitMarker(common);
    PaintItems(common);
    PaintDrone(common);
}

}  // namespace demo
