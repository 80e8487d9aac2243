#pragma once

#include <utility>

#include "engine/core/TaskManager.h"

// The one-frame work of a screen's set-up task (a task on layer 0 that the
// previous screen creates): the moving background is kept running, the
// screen is made on layer 15, the set-up task dies.

// Finds the background runner of layer 1 and the script runner of layer 0
// and makes a new one at the front of its layer where none is found or the
// one found is dead. Running ones keep running, so the script keeps its
// frame position unless it was reloaded.
void KeepBackGroundTasks(TaskManager& tasks);

// For a set-up constructor asked to reload: empties the background view's
// objects and loads the named script of "data.pck"; a script that cannot be
// loaded leaves the previous one running.
void ReloadBackGroundScript(const char16_t* script);

enum class SetUpKill { None, AllTasks };

// The set-up task's Update: kills every task first where asked, keeps the
// background tasks, creates the screen at the front of layer 15 (skipped when
// the task pool lacks room) and marks the set-up task dead.
template <class Screen, class... Args>
Screen* SetUpScreen(Task& setUp, SetUpKill kill, Args&&... args) {
    TaskManager& tasks = *setUp.owner;
    if (kill == SetUpKill::AllTasks) {
        tasks.KillAll();
    }
    KeepBackGroundTasks(tasks);
    Screen* screen = tasks.CreateFront<Screen>(TaskLayer::Ui, std::forward<Args>(args)...);
    setUp.state = TaskState::Dead;
    return screen;
}
