#pragma once

#include <string>
#include <string_view>

// Keeps a second copy of the program from running: an exclusive lock on a
// file named after the given name in the user's runtime folder, held until
// released or until the process ends (the system drops it even after a
// crash, and a lock file left behind locks nothing).
class SingleInstance {
public:
    enum class Result {
        Acquired,     // this process holds it now (or held it already)
        HeldByOther,  // another process holds it
        Unavailable,  // no lock file could be made; nothing is known
    };

    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() { Release(); }

    // The name becomes the file name: it must be non-empty, without '/'
    // and not "." or "..", or the result is Unavailable.
    Result Acquire(std::string_view name);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // XDG_RUNTIME_DIR when it names an absolute folder; otherwise a folder
    // of this user's own under the temporary folder, made private when it is
    // created. Empty when neither can be had.
    static std::string LockFolder();

private:
    int fd_ = -1;
};
