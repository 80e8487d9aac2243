#include "play/PlayerShips.h"

#include <iterator>

#include "engine/core/TaskManager.h"
#include "play/Player1.h"
#include "play/Player2.h"
#include "play/Player3.h"
#include "play/Player4.h"
#include "play/Player5.h"

namespace {

template <class Ship>
PlayerBase* Create(TaskManager& tasks) {
    return tasks.CreateFront<Ship>(PlayerBase::kLayer);
}

using Creator = PlayerBase* (*)(TaskManager&);
// By ship type; the last row serves every type past the table as well.
constexpr Creator kShips[] = {
    Create<Player1>,  // "Anchor"
    Create<Player2>,  // "Bomb"
    Create<Player3>,  // "Circle"
    Create<Player4>,  // "Device"
    Create<Player5>,  // "Fixed"
};

}  // namespace

PlayerBase* CreatePlayerShip(TaskManager& tasks, std::int32_t type) {
    constexpr auto kLast = static_cast<std::int32_t>(std::size(kShips)) - 1;
    const std::int32_t row = type >= 0 && type < kLast ? type : kLast;
    return kShips[row](tasks);
}
