/*
 * Guards against a second running copy with a non-blocking flock on a per-name file. Acquire
 * checks the name, finds the folder, opens the file and locks it; the open descriptor is the lock,
 * so fd_ is set only after locking succeeds.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
constexpr const char* kLockSuffix = ".lock";

bool IsFolder(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder in a shared temporary folder is ours only if we own it, it is
// no link and nobody else may write into it.
bool IsPrivateFolder(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ValidName(std::string_view name) {
    // The 5 is the length of kLockSuffix and must change with it. A NUL would cut the path short
    // at c_str().
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.size() + 5 <= 255;
}
}  // namespace

std::string SingleInstance::LockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/' && IsFolder(runtime)) {
        return runtime;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && tmp[0] == '/' && IsFolder(tmp) ? tmp : "/tmp";
    const std::string folder = base + "/corvane-" + std::to_string(geteuid());
    // An existing folder is fine, as an earlier run may have made it, but its owner and mode are
    // still checked below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return IsPrivateFolder(folder) ? folder : std::string();
}

SingleInstance::Result SingleInstance::Acquire(std::string_view name) {
    // An object holds one lock at a time: while it does, the name passed in is not looked at.
    if (fd_ >= 0) {
        return Result::Acquired;
    }
    if (!ValidName(name)) {
        return Result::Unavailable;
    }
    const std::string folder = LockFolder();
    if (folder.empty()) {
        return Result::Unavailable;
    }
    const std::string path = folder + "/" + std::string(name) + kLockSuffix;
    // O_CLOEXEC keeps programs started from this one from inheriting the descriptor, which would
    // hold the lock after this process ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Result::Unavailable;
    }
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is read before close, which may overwrite it.
        const bool other = errno == EWOULDBLOCK;
        close(fd);
        return other ? Result::HeldByOther : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void SingleInstance::Release() {
    if (fd_ >= 0) {
        // Closing drops the lock; the file stays, since deleting it could let two copies lock
        // different files under one name.
        close(fd_);
        fd_ = -1;
    }
}
