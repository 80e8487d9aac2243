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
// of it arrives; a damaged file (a bad entry anywhere) is not applied at all.
// Values that later index tables are brought into range after reading.
// Writing goes to a temporary file that replaces the old one only once it
// is complete on disk, so a failed write keeps the previous "save".
class SaveFile {
public:
    static constexpr const char* kDefaultPath = "save";

    // The blocks of the game state that the file holds.
    struct Blocks {
        Config& config;
        HiScoreTable (&hiScores)[kScoreTables];
        PracticeSettings& practice;
    };

    // A null window skips the "WINDOW" section. False when nothing was
    // read: no file, not a pack, or a damaged one.
    static bool Read(GameState* state, WindowPlacementAccess* window,
                     const std::string& path = kDefaultPath);
    static bool Read(const Blocks& blocks, WindowPlacementAccess* window,
                     const std::string& path = kDefaultPath);

    // False when the file could not be written; the old file then stays.
    static bool Write(GameState* state, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath);
    static bool Write(const Blocks& blocks, WindowPlacementAccess* window,
                      const std::string& path = kDefaultPath);
};
