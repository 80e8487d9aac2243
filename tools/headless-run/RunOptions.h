#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one headless run does: where the data is, how many frames, the input,
// and what it writes.
namespace headless {

// A key held over a run of frames. A game input (the four directions and
// buttons) is held on whatever key the configuration gives it; any other key
// by its virtual-key code. Frames count the game's input reads from 0.
struct KeyHold {
    int gameInput = -1;  // InputCounter index, or -1 for a raw key
    std::uint32_t virtualKey = 0;
    std::uint64_t frame = 0;
    std::uint64_t frames = 1;
};

struct RunOptions {
    std::string dataDir = ".";
    std::uint64_t frames = 600;
    std::string inputFile;  // one input byte per frame from frame 0
    std::vector<KeyHold> keys;
    bool pace = false;  // pace frames on the virtual clock; else none
    std::uint32_t stressSprites = 0;  // a sprite scene instead of the boot
    std::string scene;                // a play scene instead of the boot
    std::int32_t mode = 0;            // the ship type of the ship scene
    std::optional<std::int32_t> weapon;  // the ship scene as the weapon scene, with this start weapon
    std::string script;               // a script of the data pack instead of the title
    std::string pngPath;
    std::string hashPath;
    std::string savePath;
    std::string framePngDir;
    std::string taskLogPath;
};

// The usage text.
const char* Usage();

// Parses the command line; on an error returns nothing and sets `error`.
std::optional<RunOptions> ParseArguments(const std::vector<std::string>& args, std::string& error);

// "button2@0+90", "up@10", "escape@120", "z@5+3": a key name, the first
// frame and, after '+', how many frames it is held (1 when not given).
std::optional<KeyHold> ParseKeyHold(const std::string& text);

}  // namespace headless
