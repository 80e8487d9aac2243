#pragma once

#include <cstdint>
#include <string>

// Files the game opens by name in its folder ("data.pck", "save", loose
// bitmaps, dropped replays) may be anything a player or another program
// left there. They are opened only when they turn out to be regular files:
// the open itself does not block, so a FIFO of that name cannot hang the
// game waiting for a writer, and the descriptor is checked before use.

// The errno value that stands for "there is something of that name, but it
// is not a regular file".
inline constexpr int kNotARegularFile = -1;

// A descriptor open for reading (blocking again once it is known to be a
// regular file), or -1 with `error` set: an errno value or kNotARegularFile.
int OpenRegularFileForReading(const std::string& path, int& error);

// A short English reason for an `error` of OpenRegularFileForReading.
std::string DescribeOpenError(int error);

// Follows symbolic links from `path` to the name that is finally not one
// (a dangling link gives the name it points to), so that a replacing write
// goes through to the file the link names. `path` itself when it is no link
// or when the links loop.
std::string ResolveLinks(const std::string& path);

// Copies at most `maxBytes` of an open descriptor into a new file `to`,
// written beside it first and renamed into place once complete and on disk.
// False, leaving `to` as it was, when anything fails or the source holds
// more than `maxBytes`.
bool CopyWholeFile(int from, const std::string& to, std::uint64_t maxBytes);
