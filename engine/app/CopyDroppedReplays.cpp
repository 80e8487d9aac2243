#include "engine/app/CopyDroppedReplays.h"

#include <system_error>

namespace {
constexpr const char* kReplayExtension = ".rpl";
constexpr const char* kOverwriteQuestion = "上書きしますか？";
constexpr const char* kCopyFailed = "コピーできませんでした";
constexpr const char* kTemporarySuffix = ".tmp";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::path temporary = to;
    temporary += kTemporarySuffix;
    if (!std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, ec)) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, to, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
}  // namespace

bool IsReplayFileName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string_view extension(fileName.data() + dot, fileName.size() - dot);
    const std::string_view wanted(kReplayExtension);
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
        if (name.empty() || !IsReplayFileName(name)) {
            continue;
        }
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
