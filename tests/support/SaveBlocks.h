/*
 * Bundles the save blocks for use without the game's state; defaults are set on construction and
 * can be restored later by SetDefaults, while View groups the blocks for SaveFile.
 */
#pragma once

#include "engine/core/Config.h"
#include "engine/core/PracticeSettings.h"
#include "engine/files/SaveFile.h"
#include "frontend/ScoreRecord.h"

// The blocks "save" holds, with their defaults, outside any GameState.
struct StandaloneSaveBlocks {
    StandaloneSaveBlocks() { SetDefaults(); }
    void SetDefaults() {
        config.SetDefaults();
        for (HiScoreTable& t : hiScores) t.SetDefaults();
        practice.SetDefaults();
    }
    SaveFile::Blocks View() { return SaveFile::Blocks{config, hiScores, practice}; }

    Config config;
    HiScoreTable hiScores[kScoreTables];
    PracticeSettings practice;
};
