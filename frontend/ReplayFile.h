#pragma once

// The replay held in GameState: the records of a game and its recorded input.
class ReplayFile {
public:
    void Clear() {}
    void FreeStageBlocks() {}
};
