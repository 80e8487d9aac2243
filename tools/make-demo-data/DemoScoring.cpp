#include "DemoScoring.h"

#include <cmath>
#include <cstdint>

#include "DemoCell.h"
#include "engine/image/DIB4.h"

namespace demo {

namespace {

// A chest seen from the front, 12 wide: its body, bands and lock, and the
// lid closed (open 0) or thrown back (open 1).
std::uint8_t ChestInk(double dx, double dy, int open) {
    const double ax = std::fabs(dx);
    if (ax <= 6.0 && dy >= -1.0 && dy <= 6.0) {
        if (ax <= 1.0 && dy >= 0.0 && dy <= 2.0) return 10;  // the lock
        if (ax >= 5.0 || dy >= 5.0 || dy <= 0.0) return 8;   // the rim
        return ax >= 3.0 && ax <= 4.0 ? 14 : 9;              // bands, wood
    }
    const double lidTop = open != 0 ? -7.0 : -4.0;
    if (ax <= 6.0 && dy >= lidTop && dy < -1.0) return open != 0 ? (ax >= 5.0 ? 8 : 9) : 8;
    return 0;
}

}  // namespace

void PaintScoringSprites(DIB4& common) {
    // The lives icon: a small ship pointing up with its cockpit.
    Cell{common, 240, 176, 8}.Fill([](double dx, double dy) -> std::uint8_t {
        const double half = (dy + 3.5) * 0.55;
        if (dy < -3.5 || dy > 3.5 || std::fabs(dx) > half) return 0;
        return std::hypot(dx, dy + 0.5) < 1.0 ? 13 : std::fabs(dx) > half - 1.0 ? 6 : 5;
    });
    // The broken box: the lid closed, then thrown open with a sparkle.
    for (int open = 0; open < 2; ++open) {
        const Cell c{common, 480 + 16 * open, 208, 16};
        c.Fill([&](double dx, double dy) { return ChestInk(dx, dy + 0.5, open); });
        if (open != 0) {
            c.Line(-2.0, -4.0, 2.0, -4.0, 15);
            c.Line(0.0, -6.0, 0.0, -2.0, 15);
        }
    }
}

void PaintSecretBoxCell(DIB4& enemy) {
    DIB4::FillRect(&enemy, 528, 0, 16, 16, 0);
    Cell{enemy, 528, 0, 16}.Fill([](double dx, double dy) -> std::uint8_t {
        const double ax = std::fabs(dx), ay = std::fabs(dy);
        // A box outline with a question mark's dot in its middle.
        if (ax <= 5.5 && ay <= 5.5 && (ax >= 4.5 || ay >= 4.5)) return 15;
        return std::hypot(dx, dy) <= 1.3 ? 15 : 0;
    });
}

}  // namespace demo
