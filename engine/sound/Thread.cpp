#include "engine/sound/Thread.h"

#include <chrono>
#include <system_error>

void RealTickClock::Sleep(std::uint32_t ms, const std::atomic<std::uint8_t>& running) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return running.load() == 0; });
}

void RealTickClock::Wake() {
    // Taking the lock orders the cleared flag before the sleeper's next look.
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

Thread::~Thread() { Join(); }

bool Thread::Start() {
    Join();
    // Set before the thread exists, so that a Join right after Start cannot
    // clear it first and then wait for a thread that never sees it cleared.
    running_.store(1);
    try {
        handle_ = std::thread([this] {
            Run();
            running_.store(0);
        });
    } catch (const std::system_error&) {
        running_.store(0);
        return false;
    }
    return true;
}

void Thread::Join() {
    if (!handle_.joinable()) {
        return;
    }
    running_.store(0);
    if (handle_.get_id() == std::this_thread::get_id()) {
        // The body cannot wait for itself; it ends at its next look at the flag
        // and the owner's next Join collects it.
        return;
    }
    clock_->Wake();
    handle_.join();
}

bool Thread::Sleep(std::uint32_t ms) {
    clock_->Sleep(ms, running_);
    return IsRunning();
}
