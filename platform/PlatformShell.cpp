#include "platform/PlatformShell.h"

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}
}  // namespace

std::string FileUrlFromPath(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath.front() != '/') {
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : absolutePath) {
        // Unsigned, because a negative char from a byte above 127 would index outside kHex after
        // the shift.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            url.push_back(ch);
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}
