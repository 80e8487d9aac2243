#pragma once

#include <string_view>

// Keeps a second copy of the program from running: holds a name that only
// one process of this user's machine can hold at a time, until released or
// until the process ends (the system frees it even after a crash).
class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() { Release(); }

    // False when another holder has the name already.
    bool Acquire(std::string_view name);
    void Release();
    bool Held() const { return socket_ >= 0; }

private:
    int socket_ = -1;
};
