/*
 * Decides which weapon object of a set a shooter fires, and when. Init must run first, because it
 * stores the set index that Select looks weapons up with. Tick runs the current weapon's own work
 * and counts the cooldown down; TryShoot refuses until that count is 0, and the weapon's volley
 * sets it again. The two free functions serve the weapons with the fire button's hold time and a
 * target search.
 */
#include "weapons/ShootHolder.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Task.h"
#include "engine/core/TaskManager.h"
#include "play/EnemyBase.h"
#include "play/PlayerBase.h"
#include "play/TaskCast.h"

void ShootHolder::Init(std::int8_t index) {
    current = nullptr;
    weaponIndex = -1;
    defaultWeapon = nullptr;
    cooldown = 0;
    managerIndex = index;
    // SetDefault puts back the null current it found, so the Select(-1) after it is what makes the
    // new default current.
    SetDefault(0);
    Select(-1);
}

bool ShootHolder::Select(std::int32_t index) {
    ShootManager::ShootBase* w = defaultWeapon;
    bool known = index == -1;
    if (index >= 0 && index < ShootManager::kWeapons) {
        const ShootManager* set = ShootManager::Set(managerIndex);
        w = set != nullptr ? set->Weapon(index) : nullptr;
        known = true;
    }
    current = w;
    if (w != nullptr) {
        weaponIndex = index;
        w->Reset();
    }
    return known;
}

bool ShootHolder::SetDefault(std::int32_t index) {
    // Select does the lookup but overwrites current, so the old weapon is kept here and put back
    // below.
    ShootManager::ShootBase* const kept = current;
    if (Select(index)) {
        defaultWeapon = current;
    }
    current = kept;
    if (defaultWeapon == nullptr) {
        return false;
    }
    weaponIndex = -1;
    defaultWeapon->Reset();
    return true;
}

std::int8_t ShootHolder::ShotLayer(const PlayerBase* shooter) const {
    // Objects are compared, not indices, so the default weapon selected by its own index still
    // counts as the default.
    if (current == defaultWeapon && shooter->anchors.Empty()) {
        return shooter->layer == TaskLayer::Player ? TaskLayer::Shot : TaskLayer::SubShot;
    }
    return TaskLayer::AnchoredShot;
}

void ShootHolder::Tick(PlayerBase* shooter) {
    if (current != nullptr) {
        // Update comes before the count-down, so after a volley that set 12 it sees 12 first and 1
        // last.
        current->Update(shooter, this);
    }
    if (cooldown != 0) {
        --cooldown;
    }
    GameState& gs = GameState::Instance();
    if (gs.play.replayPlayback != 0 || shooter->anchors.Empty()) {
        return;
    }
    if (weaponIndex >= 0 && weaponIndex < ShootManager::kWeapons) {
        std::uint16_t& uses = gs.config.weaponUseCount[weaponIndex];
        // The count stops at kWeaponOffered, so it can't wrap round.
        if (uses < Config::kWeaponOffered) {
            ++uses;
        }
    }
}

bool ShootHolder::TryShoot(PlayerBase* shooter) {
    if (cooldown != 0 || current == nullptr) {
        return false;
    }
    return current->Shoot(shooter, this);
}

std::uint32_t FireHoldCount() {
    const InputEx& input = GameState::Instance().playInput;
    const int button = (input.current & InputBits::Button1) != 0 ? InputCounter::Button1 : InputCounter::Button3;
    return input.counters[button];
}

EnemyBase* FindNearestEnemy(std::int8_t shotLayer, TaskManager* manager, float x, float y, float radius) {
    if (manager == nullptr || (shotLayer != TaskLayer::Shot && shotLayer != TaskLayer::AnchoredShot)) {
        return nullptr;
    }
    const bool anchored = shotLayer == TaskLayer::AnchoredShot;
    float best = radius;
    EnemyBase* nearest = nullptr;
    TaskCast<EnemyBase> asEnemy;
    for (Task* t = manager->FirstInLayer(TaskLayer::Enemy); t != nullptr && t->layer == TaskLayer::Enemy;
         t = t->next) {
        EnemyBase* e = asEnemy(t);
        if (e == nullptr || (anchored ? e->hitByAnchored : e->hitByNormal) == 0 || e->hp <= 0) {
            continue;
        }
        const float dx = e->GetX() - x;
        const float dy = e->GetY() - y;
        const float d = SqrtF(dx * dx + dy * dy);
        // The strict comparison leaves out an enemy exactly at the radius: one 3 across and 4 down
        // is 5 away and needs a radius above 5.
        if (d < best) {
            best = d;
            nearest = e;
        }
    }
    return nearest;
}
