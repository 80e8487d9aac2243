/*
 * Finds tasks of play by walking the linked list of one layer and testing each task's class with
 * dynamic_cast. Most lookups hand one shared template a layer, a class and an extra test; the
 * nearest-player pair uses the same template as a plain visitor. Nothing is cached, so each call
 * walks again.
 */
#include "play/ObjectLookups.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/TaskManager.h"
#include "play/DeviceAnchor.h"
#include "play/EnemyBase.h"
#include "play/PlayerBase.h"
#include "play/ShieldFrame.h"

namespace {

// The first task of the layer that is a T and passes the test.
template <class T, class Test>
T* FindInLayer(const TaskManager* tasks, int layer, Test test) {
    if (tasks == nullptr) {
        return nullptr;
    }
    // The walk also ends at the first task of another layer, since next may lead out of this one.
    for (Task* t = tasks->FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
        if (T* found = dynamic_cast<T*>(t); found != nullptr && test(*found)) {
            return found;
        }
    }
    return nullptr;
}

constexpr auto kAny = [](const auto&) { return true; };

// A null task becomes a null manager, which FindInLayer answers with null.
TaskManager* ManagerOf(const Task* task) { return task != nullptr ? task->owner : nullptr; }

}  // namespace

PlayerBase* FindPlayer(TaskManager* tasks) { return FindInLayer<PlayerBase>(tasks, TaskLayer::Player, kAny); }

PlayerBase* FindRealPlayer(Task* task) {
    return FindInLayer<PlayerBase>(ManagerOf(task), TaskLayer::Player,
                                   [](const PlayerBase& p) { return p.decoy == 0; });
}

EnemyBase* FindEnemyById(TaskManager* tasks, std::int32_t serialId) {
    // Without this, -1 would match an enemy whose own serialId is -1.
    if (serialId < 0) {
        return nullptr;
    }
    return FindInLayer<EnemyBase>(tasks, TaskLayer::Enemy,
                                  [serialId](const EnemyBase& e) { return e.serialId == serialId; });
}

ShieldFrame* FindShieldFrame(TaskManager* tasks) {
    return FindInLayer<ShieldFrame>(tasks, ShieldFrame::kLayer, kAny);
}

DeviceAnchor* FindDeviceAnchor(TaskManager* tasks) { return tasks != nullptr ? FindTaskOfClass<DeviceAnchor>(*tasks) : nullptr; }

namespace {

// The nearest player and its distance, 9999 and null when none is nearer.
struct Nearest {
    PlayerBase* player = nullptr;
    float distance = 9999.0f;
};
Nearest NearestPlayer(Task* task, float x, float y) {
    Nearest nearest;
    // The test answers false for every player, so the walk reaches them all; the result is
    // gathered in nearest and the returned null is ignored.
    FindInLayer<PlayerBase>(ManagerOf(task), TaskLayer::Player, [&](PlayerBase& p) {
        const float dx = p.x - x;
        const float dy = p.y - y;
        const float d = SqrtF(dx * dx + dy * dy);
        // The strict comparison keeps the first of two equally near players.
        if (nearest.distance > d) {
            nearest = {&p, d};
        }
        return false;
    });
    return nearest;
}

}  // namespace

float DistanceToNearestPlayer(Task* task, float x, float y) { return NearestPlayer(task, x, y).distance; }

PlayerBase* FindNearestPlayer(Task* task, float x, float y) { return NearestPlayer(task, x, y).player; }

float RankSpeedFactor() {
    // Rank 64 gives 1 + 0.75 = 1.75; a negative rank gives less than 1.
    const auto rank = static_cast<std::int16_t>(GameState::Instance().play.current.rank);
    return 1.0f + static_cast<float>(rank) * 0.01171875f;
}
