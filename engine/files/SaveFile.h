#pragma once

#include <string>

#include "frontend/ScoreRecord.h"  // up: the score tables are sections of the file

class GameState;
class WindowPlacementAccess;
struct Config;
struct PracticeSettings;

// The file "save": the configuration, the score tables, the practice
// presets and the window placement, as the sections "CONFIG", "HISCORE",
// "HISCORE_STAGE", "PRACTICE_SETTINGS" and "WINDOW" of a pack file.
//
// Reading takes a section only when its size is exactly the block's and all
// of it arrives. A damaged file (cut short, a bad entry, junk at its end)
// gives the sections wholly before the damage; the rest keep their defaults.
// Values that later index tables are brought into range after reading.
// Writing goes to a temporary file that replaces the old one only once it
// is complete on disk, so a failed write keeps the previous "save" (and says
// so on the standard error). A "save" that is a link is written through to
// the file it names.
class SaveFile {
public:
    static constexpr const char* kDefaultPath = "save";

    // The blocks of the game state that the file holds.
    struct Blocks {
        Config& config;
        HiScoreTable (&hiScores)[kScoreTables];
        PracticeSettings& practice;
    };

    // What reading found. Damaged: there was a file, but it did not read
    // whole (not a pack, a damaged one, a section of the wrong size, or a
    // file that cannot be read); replacing it would lose what it holds.
    enum class Found { Nothing, Whole, Damaged };

    // A null window skips the "WINDOW" section.
    static Found Read(GameState* state, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath);
    static Found Read(const Blocks& blocks, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath);

    // False when the file could not be written; the old file then stays.
    // With keepOldFile, the file about to be replaced is first kept as
    // `path` + kBackupSuffix (replacing an older one); when that cannot be
    // done, nothing is replaced.
    static bool Write(GameState* state, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath, bool keepOldFile = false);
    static bool Write(const Blocks& blocks, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath, bool keepOldFile = false);

    static constexpr const char* kBackupSuffix = ".bak";
};
