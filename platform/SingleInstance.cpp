#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

// An abstract local socket: its name lives only as long as the socket, so a
// holder that dies leaves nothing stale behind.
bool SingleInstance::Acquire(std::string_view name) {
    if (socket_ >= 0) {
        return true;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    static constexpr std::string_view kPrefix = "corvane:";
    const std::size_t room = sizeof address.sun_path - 1;  // the leading NUL
    if (name.empty() || kPrefix.size() + name.size() > room) {
        return false;
    }
    std::memcpy(address.sun_path + 1, kPrefix.data(), kPrefix.size());
    std::memcpy(address.sun_path + 1 + kPrefix.size(), name.data(), name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + kPrefix.size() + name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return false;
    }
    socket_ = fd;
    return true;
}

void SingleInstance::Release() {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
}
