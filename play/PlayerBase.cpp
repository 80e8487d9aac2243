#include "play/PlayerBase.h"

#include "play/PlayHash.h"

PlayerBase::PlayerBase(std::uint8_t decoy)
    : GameObject(32.0f, 160.0f, 0.0f, 0.0f),
      weapon(kNoWeapon),
      invincible(0),
      assist(1),
      decoy(decoy),
      state(PlayerState::Respawn),
      stateTimer(48) {
    holder.Init(static_cast<std::int8_t>(decoy));
}

// The collision step comes with the ship types.
void PlayerBase::CheckCollisions() {}

// The rope only shows the anchor; it is left out.
void PlayerBase::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.U8(weapon);
    hash.U8(invincible);
    hash.U8(assist);
    hash.U8(decoy);
    hash.U8(static_cast<std::uint8_t>(state));
    hash.U16(stateTimer);
    hash.I32(holder.weaponIndex);
    hash.U8(holder.current == holder.defaultWeapon ? 1 : 0);
    hash.I32(holder.cooldown);
    hash.I8(holder.managerIndex);
    for (const AnchorEntry& e : anchors.entries) {
        hash.I32(e.serialId);
        hash.F32(e.x);
        hash.F32(e.y);
        hash.I32(e.weapon);
    }
}
