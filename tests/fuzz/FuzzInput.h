#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// The readers under test read files, so each input is written to a file of
// this process first (in memory where the system has a RAM disk).
class FuzzInputFile {
public:
    explicit FuzzInputFile(const char* name) {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path_ = std::string(folder) + "/corvane-fuzz-" + std::to_string(::getpid()) + "-" + name;
    }
    ~FuzzInputFile() { ::unlink(path_.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            std::abort();
        }
        while (size > 0) {
            const ssize_t put = ::write(fd, data, size);
            if (put <= 0) {
                std::abort();
            }
            data += put;
            size -= static_cast<std::size_t>(put);
        }
        ::close(fd);
        return path_;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A broken invariant is a finding: stop the way a crash does.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            std::abort();     \
        }                     \
    } while (false)
