#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/sound/Thread.h"

// A tick clock the test steps by hand: the worker thread parks in Sleep until
// Step lets exactly one more pass of its loop run.
class SteppedTickClock : public TickClock {
public:
    void Sleep(std::uint32_t, const std::atomic<std::uint8_t>& running) override {
        std::unique_lock lock(mutex_);
        parked_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return granted_ || running.load() == 0; });
        granted_ = false;
        parked_ = false;
        changed_.notify_all();
    }
    void Wake() override {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

    // Waits until the thread has finished its current pass and parked.
    bool WaitParked() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return parked_ && !granted_; });
    }
    // Runs one pass of the loop and waits until it is done.
    bool Step() {
        if (!WaitParked()) {
            return false;
        }
        {
            std::lock_guard lock(mutex_);
            granted_ = true;
            changed_.notify_all();
        }
        std::unique_lock lock(mutex_);
        // The thread clears granted_ when it wakes and parks again after the pass.
        changed_.wait_for(lock, kPatience, [&] { return !granted_; });
        return changed_.wait_for(lock, kPatience, [&] { return parked_ && !granted_; });
    }
    bool Steps(int n) {
        for (int i = 0; i < n; ++i) {
            if (!Step()) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr std::chrono::seconds kPatience{20};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool parked_ = false;
    bool granted_ = false;
};
