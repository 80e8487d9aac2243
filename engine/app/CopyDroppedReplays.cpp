/*
 * Takes a list of dropped paths through a name filter, a question when the target exists, and a
 * copy from an already opened descriptor. Files are handled one after another in the order given,
 * and a skip, a refusal or a failed copy only moves on to the next, so one bad file does not stop
 * the rest. Names without the extension are passed over silently; a copy that was tried and failed
 * is reported.
 */
#include "engine/app/CopyDroppedReplays.h"

#include <unistd.h>

#include <cstdint>
#include <system_error>

#include "engine/files/RegularFile.h"

namespace {
constexpr const char* kReplayExtension = ".rpl";
constexpr const char* kOverwriteQuestion = "上書きしますか？";
constexpr const char* kCopyFailed = "コピーできませんでした";
// Far more than the largest replay the game writes; a file dropped by
// mistake (a movie, a disk image) is not copied.
constexpr std::uint64_t kMaxReplayBytes = 64 * 1024;

// Tests the range by hand, so the result does not depend on the locale and bytes outside A to Z,
// such as those of Japanese names, pass unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a regular file, read from the descriptor that was checked, so that
// nothing can be swapped in between the check and the copy.
bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
    int error = 0;
    const int fd = OpenRegularFileForReading(from.string(), error);
    if (fd < 0) {
        return false;
    }
    // The result is kept until the descriptor is closed, so both outcomes release it.
    const bool copied = CopyWholeFile(fd, to.string(), kMaxReplayBytes);
    ::close(fd);
    return copied;
}
}  // namespace

bool IsReplayFileName(const std::string& fileName) {
    // The last dot decides: "a.rpl.bak" is compared as ".bak" and refused, while "a.b.RPL" is
    // accepted.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string_view extension(fileName.data() + dot, fileName.size() - dot);
    const std::string_view wanted(kReplayExtension);
    // Equal lengths keep the loop below within both views.
    if (extension.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (AsciiLower(extension[i]) != wanted[i]) {
            return false;
        }
    }
    return true;
}

void CopyDroppedReplays(const std::vector<std::string>& files, const std::filesystem::path& replayFolder,
                        PlatformDialogs& dialogs) {
    for (const std::string& file : files) {
        const std::filesystem::path source(file);
        const std::string name = source.filename().string();
        // A path that ends in a separator has an empty file name and is skipped here.
        if (name.empty() || !IsReplayFileName(name)) {
            continue;
        }
        // With an error code these calls do not throw on a file system error. exists then gives
        // false, so the copy is tried without a question and its own result decides.
        std::error_code ec;
        std::filesystem::create_directories(replayFolder, ec);
        const std::filesystem::path target = replayFolder / name;
        if (std::filesystem::exists(target, ec)) {
            MessageBoxRequest ask;
            ask.text = kOverwriteQuestion;
            ask.caption = name;
            ask.icon = MessageIcon::Question;
            ask.buttons = MessageButtons::YesNo;
            ask.ownedByWindow = true;
            if (dialogs.Show(ask) != MessageAnswer::Yes) {
                continue;
            }
        }
        if (!CopyWhole(source, target)) {
            MessageBoxRequest failed;
            failed.text = kCopyFailed;
            failed.caption = name;
            failed.icon = MessageIcon::Error;
            failed.ownedByWindow = true;
            dialogs.Show(failed);
        }
    }
}
