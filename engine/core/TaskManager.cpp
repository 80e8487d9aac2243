/*
 * Keeps tasks in a chain sorted by layer, with first_ as a shortcut to the start of each occupied
 * layer. Every insertion ends in LinkBefore, which maintains the links and counts, while the
 * callers maintain first_. Killing only marks a task: it stays linked and counted until UpdateAll
 * reaches it and unlinks it. The sentinels stand outside the counts and first_.
 */
#include "engine/core/TaskManager.h"

TaskManager::TaskManager() : pool_(std::make_unique<MemoryPool>(kTaskPoolBytes)) {
    // Must come before the sentinels are created, since Task's operator new draws from the global
    // pool.
    MemoryPool::SetInstance(pool_.get());
    head_ = new SystemTask();
    tail_ = new SystemTask();
    if (head_ != nullptr) {
        head_->layer = -128;
        head_->state = TaskState::System;
    }
    if (tail_ != nullptr) {
        // Above every valid layer, so UpdateAll and DrawRange stop at the tail by comparing
        // layers.
        tail_->layer = 127;
        tail_->state = TaskState::System;
    }
    if (head_ != nullptr && tail_ != nullptr) {
        head_->next = tail_;
        tail_->prev = head_;
    }
}

TaskManager::~TaskManager() { Shutdown(); }

void TaskManager::Shutdown() {
    // A null pool marks a finished shutdown and makes a second call do nothing.
    if (!pool_) {
        return;
    }
    if (head_ != nullptr) {
        Task* t = head_->next;
        while (t != nullptr && t != tail_) {
            // Read before Release, which by default destroys the task and its links.
            Task* following = t->next;
            t->Release();
            t = following;
        }
    }
    // Deleting the sentinels goes through the global pool, so it must happen before that pointer
    // is cleared and the pool destroyed.
    delete head_;
    delete tail_;
    head_ = tail_ = nullptr;
    for (int i = 0; i < kLayers; ++i) {
        first_[i] = nullptr;
        count_[i] = 0;
    }
    total_ = 0;
    // Another pool may have been made global since; only this manager's own is withdrawn.
    if (MemoryPool::Instance() == pool_.get()) {
        MemoryPool::SetInstance(nullptr);
    }
    pool_.reset();
}

// Links the task and counts it but leaves first_ alone. The layer must already be valid, because
// it indexes count_.
void TaskManager::LinkBefore(Task* task, Task* successor, int layer) {
    Task* before = successor->prev;
    task->prev = before;
    task->next = successor;
    if (before != nullptr) {
        before->next = task;
    }
    successor->prev = task;
    task->layer = static_cast<std::int8_t>(layer);
    task->owner = this;
    ++count_[layer];
    if (++total_ > peak_) {
        peak_ = total_;
    }
}

bool TaskManager::Admit(Task* task, int layer) {
    if (task == nullptr) {
        return false;
    }
    if (!ValidLayer(layer)) {
        task->Release();
        return false;
    }
    return true;
}

Task* TaskManager::AddFront(Task* task, int layer) {
    if (!Admit(task, layer)) {
        return nullptr;
    }
    // If layer 5 is empty and layer 7 is the next occupied one, this is the first task of 7, and
    // the new task goes in front of it. With nothing from here up, the tail serves instead.
    Task* successor = FirstTaskFrom(layer);
    LinkBefore(task, successor != nullptr ? successor : tail_, layer);
    first_[layer] = task;
    return task;
}

Task* TaskManager::AddBack(Task* task, int layer) {
    if (!Admit(task, layer)) {
        return nullptr;
    }
    // For layer 63 this asks for 64, which yields null and so places the task before the tail.
    Task* successor = FirstTaskFrom(layer + 1);
    const bool wasEmpty = first_[layer] == nullptr;
    LinkBefore(task, successor != nullptr ? successor : tail_, layer);
    if (wasEmpty) {
        first_[layer] = task;
    }
    return task;
}

void TaskManager::InsertAfter(Task* task, Task* existing) {
    if (task == nullptr) {
        return;
    }
    Task* successor = existing->next != nullptr ? existing->next : tail_;
    // The existing task stays ahead of the new one, so first_ needs no change.
    LinkBefore(task, successor, existing->layer);
}

void TaskManager::UpdateAll() {
    Task* t = FirstTaskFrom(0);
    while (t != nullptr) {
        if (t->layer >= kLayers) {
            return;
        }
        if (t->layer < 0) {
            t = t->next;
            continue;
        }
        switch (t->state) {
        case TaskState::Dead: {
            Task* following = t->next;
            t->prev->next = following;
            following->prev = t->prev;
            const int layer = t->layer;
            if (first_[layer] == t) {
                // If the removed task was alone in its layer, the neighbour belongs to a higher
                // layer or is the tail, and the entry must become null.
                first_[layer] = following->layer == layer ? following : nullptr;
            }
            --count_[layer];
            --total_;
            // Release comes last: the task's links and layer are needed above, and any code it
            // runs sees a chain and counts that already exclude the task.
            t->Release();
            t = following;
            break;
        }
        case TaskState::Running:
        case TaskState::UpdateOnly:
            t->Update();
            // Read after Update, so a task linked directly behind this one during the call is
            // updated in the same pass.
            t = t->next;
            break;
        default:
            t = t->next;
            break;
        }
    }
}

void TaskManager::DrawRange(int from, int to) {
    // A range ending past layer 63 is refused as a whole, not cut short. KillRange checks only its
    // start.
    if (to >= kLayers || !ValidLayer(from)) {
        return;
    }
    for (Task* t = FirstTaskFrom(from); t != nullptr; t = t->next) {
        if (t->layer > to) {
            return;
        }
        if (t->layer < from) {
            continue;
        }
        if (t->state == TaskState::Running || t->state == TaskState::Suspended) {
            t->Draw();
        }
    }
}

void TaskManager::SetStateWhere(int from, int to, TaskState state, bool skipDead) {
    for (Task* t = FirstTaskFrom(from); t != nullptr && t->layer <= to; t = t->next) {
        // With skipDead, a killed task waiting for removal is not brought back by a suspend or
        // resume.
        if (t->state == TaskState::System || (skipDead && t->state == TaskState::Dead)) {
            continue;
        }
        t->state = state;
    }
}

void TaskManager::KillAll() { SetStateWhere(0, kLayers - 1, TaskState::Dead, false); }

void TaskManager::KillRange(int from, int to) {
    if (!ValidLayer(from)) {
        return;
    }
    SetStateWhere(from, to, TaskState::Dead, false);
}

void TaskManager::SetStateRange(int from, int to, TaskState state) {
    if (to >= kLayers || !ValidLayer(from)) {
        return;
    }
    SetStateWhere(from, to, state, true);
}

void TaskManager::SuspendAll() { SetStateWhere(0, kLayers - 1, TaskState::Suspended, true); }

// The state before a suspension is not remembered, so an UpdateOnly task becomes Running and is
// drawn from then on.
void TaskManager::ResumeAll() { SetStateWhere(0, kLayers - 1, TaskState::Running, true); }

Task* TaskManager::FirstTaskFrom(int layer) const {
    if (!ValidLayer(layer)) {
        return nullptr;
    }
    // Skips empty layers: with only 3 and 7 occupied, a search from 4 gives the first task of 7.
    for (int l = layer; l < kLayers; ++l) {
        if (first_[l] != nullptr) {
            return first_[l];
        }
    }
    return nullptr;
}

std::uint32_t TaskManager::CountInLayer(int layer) const {
    return ValidLayer(layer) ? count_[layer] : 0;
}

Task* TaskManager::FirstInLayer(int layer) const {
    return ValidLayer(layer) ? first_[layer] : nullptr;
}
