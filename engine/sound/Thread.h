#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// What a worker thread waits on between two passes of its loop. The game
// waits in real time; tests step it by hand.
class TickClock {
public:
    virtual ~TickClock() = default;
    // Waits `ms` milliseconds, returning early once `running` is cleared.
    virtual void Sleep(std::uint32_t ms, const std::atomic<std::uint8_t>& running) = 0;
    // Wakes a Sleep so that it looks at `running` again.
    virtual void Wake() = 0;
};

class RealTickClock : public TickClock {
public:
    void Sleep(std::uint32_t ms, const std::atomic<std::uint8_t>& running) override;
    void Wake() override;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
};

// A thread that runs Run once. Run loops while IsRunning(), pausing with
// Sleep; Join asks it to end and always waits until it has, so nothing the
// body uses may go away while it still runs. A derived class joins in its own
// destructor, before its members go.
class Thread {
public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    virtual void Run() = 0;

    // Joins any earlier thread, then starts a new one; false when the system
    // cannot make one.
    bool Start();
    void Join();
    bool IsRunning() const { return running_.load() != 0; }
    bool HasThread() const { return handle_.joinable(); }

    // The clock Sleep uses (null: real time). Only while no thread exists.
    void SetClock(TickClock* clock) { clock_ = clock != nullptr ? clock : &realClock_; }

protected:
    // One pause of the loop; false when the thread has been asked to end.
    bool Sleep(std::uint32_t ms);

private:
    std::atomic<std::uint8_t> running_{0};
    std::thread handle_;
    RealTickClock realClock_;
    TickClock* clock_ = &realClock_;
};
