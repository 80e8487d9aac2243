/*
 * Keeps a fixed table of anchored enemies and works out the points of the rope. Lookups go through
 * IndexOf, and because Remove closes the gap it makes, used entries stay at the front, which Empty
 * and LastIndex rely on. The rope is separate state: SetLine and Relax set its points, Draw only
 * reads them.
 */
#include "play/AnchorList.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/PlayerBase.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"

void AnchorList::Clear() {
    for (AnchorEntry& e : entries) {
        e = AnchorEntry{AnchorEntry::kFree, 0.0f, 0.0f, 0};
    }
}

std::int32_t AnchorList::IndexOf(std::int32_t serialId) const {
    for (int i = 0; i < kEntries; ++i) {
        if (entries[i].serialId == serialId) {
            return i;
        }
    }
    return -1;
}

std::int32_t AnchorList::Add(std::int32_t serialId, float x, float y, std::int32_t weapon) {
    if (const std::int32_t present = IndexOf(serialId); present >= 0) {
        return present;
    }
    // Searching for the free mark itself finds the first unused entry, so kFree can't serve as an
    // enemy's id.
    const std::int32_t free = IndexOf(AnchorEntry::kFree);
    if (free >= 0) {
        entries[free] = AnchorEntry{serialId, x, y, weapon};
    }
    return free;
}

void AnchorList::Remove(std::int32_t serialId) {
    const std::int32_t at = IndexOf(serialId);
    if (at < 0) {
        return;
    }
    for (int i = at; i + 1 < kEntries; ++i) {
        entries[i] = entries[i + 1];
    }
    // The shift copies entries without clearing the last one, which would otherwise stand twice in
    // a full table.
    entries[kEntries - 1] = AnchorEntry{AnchorEntry::kFree, 0.0f, 0.0f, 0};
}

void AnchorList::Rotate() {
    if (Empty()) {
        return;
    }
    // Copied first, as Remove overwrites entry 0. Ids 5, 7, 9 become 7, 9 and then 7, 9, 5.
    const AnchorEntry first = entries[0];
    Remove(first.serialId);
    Add(first.serialId, first.x, first.y, first.weapon);
}

std::int32_t AnchorList::LastIndex() const {
    int used = 0;
    while (used < kEntries && entries[used].serialId != AnchorEntry::kFree) {
        ++used;
    }
    return used - 1;
}

bool AnchorList::IsLast(const PlayerBase* ship, std::int32_t serialId) {
    if (ship == nullptr) {
        return false;
    }
    const std::int32_t last = ship->anchors.LastIndex();
    return last >= 0 && ship->anchors.entries[last].serialId == serialId;
}

// ---- AnchorRope ---------------------------------------------------------------

void AnchorRope::SetLine(float x0, float y0, float x1, float y1) {
    for (int i = 0; i < kPoints; ++i) {
        const auto k = static_cast<float>(i);
        x[i] = x1 + k * (x0 - x1) / 48.0f;
        y[i] = y1 + k * (y0 - y1) / 48.0f;
    }
}

void AnchorRope::Relax(float ax, float ay, float bx, float by) {
    constexpr int kSweeps = 6;
    x[kPoints - 1] = ax;
    y[kPoints - 1] = ay;
    x[0] = bx;
    y[0] = by;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        // m runs from 0 to 22, so points 1 to 46 are each set once a sweep and the ends stay put.
        // Points are set in place in rising order: a move of the ship reaches along the whole rope
        // in one sweep, halved at each point, while a move of the enemy gets one point further per
        // sweep.
        for (int m = 0; m < (kPoints - 2) / 2; ++m) {
            x[2 * m + 1] = (x[2 * m] + x[2 * m + 2]) * 0.5f;
            y[2 * m + 1] = (y[2 * m] + y[2 * m + 2]) * 0.5f;
            x[2 * m + 2] = (x[2 * m + 1] + x[2 * m + 3]) * 0.5f;
            y[2 * m + 2] = (y[2 * m + 1] + y[2 * m + 3]) * 0.5f;
        }
    }
}

void AnchorRope::Draw(bool bright) const {
    constexpr int kCell = 8;
    constexpr int kCellX = 384;
    constexpr int kCellY = 8;
    constexpr std::uint32_t kBright = 0x88888888u;
    constexpr std::uint32_t kDull = 0x55555555u;
    // The link cells look alike after a half turn: 16 of them, centred on
    // their headings.
    constexpr float kHalfCell = 5.625f;
    GameState& gs = GameState::Instance();
    BlitFillColour = bright ? kBright : kDull;
    for (int k = 0; k + 1 < kPoints; ++k) {
        // 16 cells over 180 degrees are 11.25 degrees each, hence the half cell of 5.625. Cell 3
        // starts at 384 + 8 * 3 = 408 on the sheet.
        const std::int32_t n = HalfTurnCell(Atan2Deg(y[k + 1] - y[k], x[k + 1] - x[k]), kHalfCell);
        BlitSilhouette(&gs.commonSheet, &gs.screen, SpriteLeft(x[k], kCell), SpriteTop(y[k], kCell), kCell, kCell,
                       kCellX + kCell * n, kCellY);
    }
}
