#pragma once

#include <cstddef>
#include <cstdint>

class TaskManager;

// What the update and draw passes do with a task.
enum class TaskState : std::uint8_t {
    Running = 0,     // updated and drawn
    Dead = 1,        // removed by the next update pass that reaches it
    UpdateOnly = 2,  // updated, not drawn
    Suspended = 3,   // drawn, not updated (pause, continue)
    System = 4,      // the list sentinels; no range operation touches it
};

// The fixed meaning of the layer numbers. Update order and draw order both
// follow the layer number; only layers 1 to 16 are drawn.
namespace TaskLayer {
enum : int {
    System = 0,        // control and set-up tasks, the stage script runner
    BackGround = 1,    // first draw pass, background palette
    Enemy = 2,         // second draw pass, enemy sheet palette
    ScoreText = 3,
    Grid = 4,
    Effect = 5,
    Item = 6,
    Shot = 7,          // shots of the default weapon
    SubShot = 8,
    AnchoredShot = 9,  // shots fired with an anchored enemy's weapon
    Anchor = 11,
    Player = 12,
    Marker = 13,
    EnemyBullet = 14,
    Ui = 15,
    Pause = 16,
    Count = 64,
};
}  // namespace TaskLayer

// Base of everything that lives from frame to frame. Tasks live in the global
// task pool: `new` of a task type takes a block from it and yields null when
// the pool lacks room (no constructor runs then), and `delete` returns the
// block. Create tasks through TaskManager::CreateFront / CreateBack /
// CreateAfter, which also link them.
class Task {
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual void Update() = 0;
    virtual void Draw() = 0;
    // Destroys the task and returns its block to the pool.
    virtual void Release() { delete this; }

    static void* operator new(std::size_t bytes) noexcept;
    static void operator delete(void* block) noexcept;

    TaskManager* owner = nullptr;
    Task* prev = nullptr;
    Task* next = nullptr;
    std::int8_t layer = -128;
    TaskState state = TaskState::Running;
};
