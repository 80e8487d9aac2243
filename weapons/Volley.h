#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/TaskManager.h"

class PlayerBase;
class Shot;
class ShootHolder;

// One plain shot of a volley's table: where it starts from the ship, its
// heading in degrees and its power byte.
struct VolleyRow {
    float dx, dy, angle;
    std::uint8_t power;
};

// One volley as every weapon fires it: the shooter's position and the shot
// layer are read once at its start; each shot is linked at the front or the
// back of that layer, and one the task pool cannot hold is skipped alone;
// the end requests the sound and sets the cooldown.
class Volley {
public:
    Volley(PlayerBase* shooter, ShootHolder* holder);

    // A shot of class T built from the arguments (most take x, y, angle and
    // speed).
    template <class T, class... Args>
    T* Front(Args&&... args) {
        return tasks != nullptr ? tasks->CreateFront<T>(layer, std::forward<Args>(args)...) : nullptr;
    }
    template <class T, class... Args>
    T* Back(Args&&... args) {
        return tasks != nullptr ? tasks->CreateBack<T>(layer, std::forward<Args>(args)...) : nullptr;
    }
    // The rows' shots of class T from the ship at the front, in order; the
    // power byte is the plain shots' alone.
    template <class T>
    void Rows(std::span<const VolleyRow> rows, float speed) {
        for (const VolleyRow& row : rows) {
            Front<T>(sx + row.dx, sy + row.dy, row.angle, speed);
        }
    }
    // A plain shot at the front, at the plain speed.
    Shot* Plain(float x, float y, float angle, std::uint8_t power);
    // The rows' plain shots from the ship, in order.
    void PlainRows(std::span<const VolleyRow> rows);
    // The two plain shots the slow weapons fire between their volleys:
    // straight up from either side of the nose, the left one first, at the
    // front or the back of the layer.
    void PlainPair(bool atFront);
    // Tasks already in the layer, for the weapons that hold back while the
    // layer is full.
    std::uint32_t LayerCount() const { return tasks != nullptr ? tasks->CountInLayer(layer) : 0; }
    // The sound requested, the holder's cooldown set; true, as every Shoot
    // returns.
    bool End(std::uint32_t sound, std::int32_t cooldown);
    // The same for the volleys that make no sound.
    bool EndSilently(std::int32_t cooldown);

    ShootHolder* holder;
    TaskManager* tasks;
    float sx, sy;
    int layer;
};
