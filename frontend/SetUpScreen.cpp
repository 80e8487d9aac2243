/*
 * Carries the moving background across screen changes and swaps its script on request.
 */
#include "frontend/SetUpScreen.h"

#include "engine/core/GameState.h"
#include "stage/BackGroundUpdater.h"
#include "stage/StageControlUpdater.h"

namespace {

template <class T>
void KeepRunning(TaskManager& tasks) {
    const T* found = FindTaskOfClass<T>(tasks);
    // A killed task can still be found, so its state decides too.
    if (found == nullptr || found->state == TaskState::Dead) {
        tasks.CreateFront<T>(T::kLayer);
    }
}

}  // namespace

void KeepBackGroundTasks(TaskManager& tasks) {
    KeepRunning<BackGroundUpdater>(tasks);
    KeepRunning<StageControlUpdater>(tasks);
}

void ReloadBackGroundScript(const char16_t* script) {
    GameState& gs = GameState::Instance();
    // The objects go even when the load then fails.
    gs.backGround.ClearObjects();
    gs.stageControl.LoadEvents(&gs.dataPack, script);
}
