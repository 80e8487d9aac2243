#pragma once

#include <cstdint>

class PlayerBase;

// One anchored enemy: found again by its serial id, held at its anchor
// point (refreshed every frame), with the weapon it gave when attached.
struct AnchorEntry {
    static constexpr std::int32_t kFree = -1;

    std::int32_t serialId;
    float x;
    float y;
    std::int32_t weapon;
};

// The ship's anchored enemies, packed from the front, none twice. The last
// used entry is the enemy whose weapon is in use; while the list is empty
// the weapon holder uses its default.
class AnchorList {
public:
    static constexpr int kEntries = 16;

    AnchorList() { Clear(); }

    void Clear();
    // The index of the entry with that id, which is left as it was;
    // otherwise the first free entry takes the values. -1 when all are used.
    std::int32_t Add(std::int32_t serialId, float x, float y, std::int32_t weapon);
    // Takes out the first entry with that id; the entries behind it move up.
    void Remove(std::int32_t serialId);
    // The first entry becomes the last.
    void Rotate();
    // -1 when empty, else the index of the last used entry.
    std::int32_t LastIndex() const;
    // The ship's list is not empty and its last used entry has that id.
    static bool IsLast(const PlayerBase* ship, std::int32_t serialId);

    bool Empty() const { return entries[0].serialId == AnchorEntry::kFree; }
    // The index of the entry with that id, or -1.
    std::int32_t IndexOf(std::int32_t serialId) const;

    AnchorEntry entries[kEntries];
};

// The rope drawn from the ship (point 0) to its anchored enemy (point 47).
// It only shows; the ends move with the ship and the enemy and the points
// between lag behind them.
struct AnchorRope {
    static constexpr int kPoints = 48;

    // A straight line from (x1, y1), the ship, reaching 47/48 of the way to
    // (x0, y0), the enemy.
    void SetLine(float x0, float y0, float x1, float y1);
    // The ends put at the enemy (ax, ay) and the ship (bx, by); six sweeps
    // move every point between to the midpoint of its neighbours.
    void Relax(float ax, float ay, float bx, float by);
    // A link cell along each of the 47 segments, in the bright colour while
    // energy is left, else in the dull one.
    void Draw(bool bright) const;

    float x[kPoints] = {};
    float y[kPoints] = {};
};
