#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/MemoryPool.h"
#include "engine/core/Task.h"

// Holds every task in one doubly linked chain between two sentinels, sorted by
// layer, with the first task and the count of each of the 64 layers.
class TaskManager {
public:
    static constexpr int kLayers = TaskLayer::Count;
    // Pointers and the virtual table make a task larger on a 64-bit build
    // (a bare task takes 7 units there against 4), but no field grows more
    // than twice: twice the bytes hold at least as many tasks of each kind.
    static constexpr std::size_t kTaskPoolBytes = sizeof(void*) >= 8 ? 1638400 : 819200;

    // The head and tail sentinels of the chain.
    class SystemTask : public Task {
    public:
        void Update() override {}
        void Draw() override {}
    };

    // Creates the global task pool and the two sentinels.
    TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;
    virtual ~TaskManager();
    // Releases every task without updating it, then the sentinels and the
    // global task pool. Runs once; the destructor calls it if nobody did.
    void Shutdown();

    // The creation pattern: allocate from the task pool, construct, link.
    // Yields null, with nothing else happening, when the pool lacks room or
    // the layer is outside 0..63.
    template <class T, class... Args>
    T* CreateFront(int layer, Args&&... args) {
        return Link<T>(&TaskManager::AddFront, layer, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T* CreateBack(int layer, Args&&... args) {
        return Link<T>(&TaskManager::AddBack, layer, std::forward<Args>(args)...);
    }
    // Links the new task right after an existing one, in its layer.
    template <class T, class... Args>
    T* CreateAfter(Task* existing, Args&&... args) {
        CheckTaskType<T>();
        T* task = new T(std::forward<Args>(args)...);
        if (task == nullptr) {
            return nullptr;
        }
        if (existing == nullptr) {
            task->Release();
            return nullptr;
        }
        InsertAfter(task, existing);
        return task;
    }

    // Links a task as the first of its layer. A layer outside 0..63 releases
    // the task and yields null.
    Task* AddFront(Task* task, int layer);
    // Links a task as the last of its layer; same checks.
    Task* AddBack(Task* task, int layer);
    // Links a task right after an existing one, in the existing one's layer.
    void InsertAfter(Task* task, Task* existing);

    void UpdateAll();
    void DrawRange(int from, int to);

    void KillAll();
    void KillRange(int from, int to);
    void SetStateRange(int from, int to, TaskState state);
    void SuspendAll();
    void ResumeAll();

    Task* FirstTaskFrom(int layer) const;
    std::uint32_t CountInLayer(int layer) const;
    std::uint32_t TotalCount() const { return total_; }
    // The most tasks linked at once since the manager was made.
    std::uint32_t PeakCount() const { return peak_; }
    Task* FirstInLayer(int layer) const;

    Task* Head() const { return head_; }
    Task* Tail() const { return tail_; }

private:
    template <class T>
    static constexpr void CheckTaskType() {
        static_assert(std::is_base_of_v<Task, T>, "tasks derive from Task");
        static_assert(alignof(T) <= MemoryPool::kUnitBytes,
                      "task pool blocks are aligned to 8 bytes");
    }
    template <class T, class... Args>
    T* Link(Task* (TaskManager::*add)(Task*, int), int layer, Args&&... args) {
        CheckTaskType<T>();
        T* task = new T(std::forward<Args>(args)...);
        if (task == nullptr) {
            return nullptr;
        }
        return (this->*add)(task, layer) != nullptr ? task : nullptr;
    }
    static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayers; }
    // False for a null task; releases a task meant for a layer outside 0..63.
    bool Admit(Task* task, int layer);
    void LinkBefore(Task* task, Task* successor, int layer);
    void SetStateWhere(int from, int to, TaskState state, bool skipDead);

    std::unique_ptr<MemoryPool> pool_;
    Task* first_[kLayers] = {};
    Task* head_ = nullptr;
    Task* tail_ = nullptr;
    std::uint32_t count_[kLayers] = {};
    std::uint32_t total_ = 0;
    std::uint32_t peak_ = 0;
};

// The class of task that FindTaskOfClass<T> looks for names its layer as
// `static constexpr int kLayer`.
template <class T>
T* FindTaskOfClass(const TaskManager& manager) {
    constexpr int layer = T::kLayer;
    for (Task* t = manager.FirstInLayer(layer); t != nullptr; t = t->next) {
        if (T* found = dynamic_cast<T*>(t)) {
            return found;
        }
        if (t->layer > layer) {
            return nullptr;
        }
    }
    return nullptr;
}
