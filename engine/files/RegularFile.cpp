/*
 * File helpers for opening, link resolution and copying. The open and the type check work on the
 * same descriptor, so what was checked is what gets read. Link resolution works on names alone,
 * one hop at a time, and the copy appears under its final name only after it is flushed and
 * closed.
 */
#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

int OpenRegularFileForReading(const std::string& path, int& error) {
    error = 0;
    // O_NOCTTY keeps a terminal device of that name from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // info starts zeroed, so a failed fstat is not taken for a directory and gives
        // kNotARegularFile.
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

std::string DescribeOpenError(int error) {
    if (error == kNotARegularFile) {
        return "it is not a regular file";
    }
    if (error == ENOENT) {
        return "there is no such file";
    }
    return std::strerror(error);
}

std::string ResolveLinks(const std::string& path) {
    // The kernel's own limit on links in one lookup.
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // The extra byte shows truncation: a result that fills the whole buffer may have been cut
        // and is refused. A reported size of 0 falls back to room for 255.
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            return path;
        }
        std::string next(target.data(), static_cast<std::size_t>(n));
        if (next.front() != '/') {
            // A relative link counts from the folder that holds it: "a/save" linking to
            // "../b/save" becomes "a/../b/save".
            const std::size_t slash = current.find_last_of('/');
            if (slash != std::string::npos) {
                next = current.substr(0, slash + 1) + next;
            }
        }
        current = std::move(next);
    }
    return path;
}

bool CopyWholeFile(int from, const std::string& to, std::uint64_t maxBytes) {
    const std::string temporary = to + ".tmp";
    ::unlink(temporary.c_str());
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    std::uint64_t total = 0;
    off_t at = 0;
    bool ok = true;
    for (;;) {
        // Reads by explicit offset from 0, whatever the descriptor's current position, and leaves
        // that position alone.
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        at += got;
        total += static_cast<std::uint64_t>(got);
        // Exactly maxBytes is still accepted; the first byte beyond it fails the copy.
        if (total > maxBytes) {
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
        if (!ok) {
            break;
        }
    }
    ok = ok && ::fsync(out) == 0;
    // close stands on the left so that it runs even after a failure.
    ok = ::close(out) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), to.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
