/*
 * Gathers what a weapon needs for one volley, creates its shots through the task manager, and
 * closes by setting the holder's cooldown. The constructor dereferences both shooter and holder,
 * so neither may be null.
 */
#include "weapons/Volley.h"

#include "engine/sound/SoundEffect.h"
#include "play/PlayerBase.h"
#include "weapons/ShootHolder.h"
#include "weapons/Shot.h"

Volley::Volley(PlayerBase* shooter, ShootHolder* holder)
    : holder(holder), tasks(shooter->owner), sx(shooter->x), sy(shooter->y), layer(holder->ShotLayer(shooter)) {}

Shot* Volley::Plain(float x, float y, float angle, std::uint8_t power) {
    Shot* shot = Front<Shot>(x, y, angle, Shot::kSpeed);
    // Null when there is no task manager or the shot could not be created.
    if (shot != nullptr) {
        shot->power = power;
    }
    return shot;
}

void Volley::PlainRows(std::span<const VolleyRow> rows) {
    for (const VolleyRow& row : rows) {
        Plain(sx + row.dx, sy + row.dy, row.angle, row.power);
    }
}

void Volley::PlainPair(bool atFront) {
    constexpr float kNoseDx[] = {-4.0f, 4.0f};
    constexpr float kNoseDy = -8.0f;
    constexpr float kUp = 270.0f;
    for (float dx : kNoseDx) {
        if (atFront) {
            Plain(sx + dx, sy + kNoseDy, kUp, 0);
        } else {
            // Needs no power argument, since a new Shot starts with power 0, the same as the front
            // pair.
            Back<Shot>(sx + dx, sy + kNoseDy, kUp, Shot::kSpeed);
        }
    }
}

bool Volley::End(std::uint32_t sound, std::int32_t cooldown) {
    // Played even if no shot of the volley could be created.
    PlaySE(sound);
    return EndSilently(cooldown);
}

bool Volley::EndSilently(std::int32_t cooldown) {
    holder->cooldown = cooldown;
    return true;
}
