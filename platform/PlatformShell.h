#pragma once

#include <string>

// Hands a document or folder to the desktop's own viewer.
class PlatformShell {
public:
    virtual ~PlatformShell() = default;
    // A file:// URL; false when nothing could be asked to open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// The file:// URL of an absolute path, every byte outside the unreserved
// set and '/' percent-encoded; empty for a relative or empty path.
std::string FileUrlFromPath(const std::string& absolutePath);
