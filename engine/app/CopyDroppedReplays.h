#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PlatformDialogs.h"

// Copies the dropped files whose extension is ".rpl" (in any ASCII case)
// into the replay folder under their own names, creating the folder when it
// is missing. An existing replay of that name is replaced only when the
// player answers yes to "上書きしますか？"; a copy that fails says
// "コピーできませんでした", and so does a file that is not a regular file of
// at most 64 KiB. A copy lands whole or not at all, so a failed
// one never spoils the replay it was to replace.
void CopyDroppedReplays(const std::vector<std::string>& files, const std::filesystem::path& replayFolder,
                        PlatformDialogs& dialogs);

// Whether the file name ends in ".rpl", ignoring ASCII case.
bool IsReplayFileName(const std::string& fileName);
