/*
 * Turns the command line into one RunOptions in a single pass. Each option but --pace takes the
 * argument after it as its value; numbers go through ParseNumber and --key values through
 * ParseKeyHold, which looks a name up among the game inputs and then among the raw keys. The first
 * bad argument ends the parse with a message in `error` and no options. A repeated option
 * overwrites its earlier value, except --key, which adds another hold. File and folder names are
 * stored unchecked.
 */
#include "RunOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/input/InputBits.h"
#include "platform/VirtualKey.h"
#include "weapons/WeaponId.h"

namespace headless {

namespace {

struct GameInputName {
    const char* name;
    int counter;
};
constexpr GameInputName kGameInputs[] = {
    {"left", InputCounter::Left},         {"up", InputCounter::Up},
    {"right", InputCounter::Right},       {"down", InputCounter::Down},
    {"button1", InputCounter::Button1},   {"button2", InputCounter::Button2},
    {"button3", InputCounter::Button3},   {"button4", InputCounter::Button4},
};

// Names are compared exactly with text already lowered by Lower, so entries must be lower case.
// Two names may share a code, as "esc" and "escape" do.
struct RawKeyName {
    const char* name;
    std::uint32_t code;
};
constexpr RawKeyName kRawKeys[] = {
    {"escape", VirtualKey::Escape}, {"esc", VirtualKey::Escape},  {"return", VirtualKey::Return},
    {"enter", VirtualKey::Return},  {"space", VirtualKey::Space}, {"alt", VirtualKey::Menu},
    {"shift", VirtualKey::Shift},   {"ctrl", VirtualKey::Control},
};

// Succeeds only if the whole text is one number that fits T: "12x", " 12" and "+12" fail, as does
// "-1" for an unsigned T. `out` can change even on failure, since "12x" stores 12 before the end
// check, so callers must drop it on false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// A raw key: a letter, a digit, F1 to F24 or one of the names above.
std::optional<std::uint32_t> RawKey(std::string_view name) {
    // Letter and digit keys have their upper-case ASCII code as virtual-key code, so "z" gives
    // 0x5A. A lone "f" is taken here as the letter, before the function keys are tried.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        return static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    // The function keys have consecutive codes: "f12" parses 12 and gives F1 + 11. "f0" and "f25"
    // fall through to the table, match nothing there and are refused.
    if (name.size() >= 2 && name[0] == 'f') {
        std::uint32_t n = 0;
        if (ParseNumber(name.substr(1), n) && n >= 1 && n <= 24) {
            return VirtualKey::F1 + n - 1;
        }
    }
    for (const RawKeyName& key : kRawKeys) {
        if (name == key.name) {
            return key.code;
        }
    }
    return std::nullopt;
}

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a signed char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

const char* Usage() {
    return "usage: headless-run [options]\n"
           "  --data DIR         game folder with data.pck and music.pck (default .)\n"
           "  --frames N         frames to run (default 600)\n"
           "  --input FILE       input bytes, one per frame from frame 0\n"
           "  --key NAME@F[+N]   hold a key from frame F for N frames (default 1);\n"
           "                     NAME: up down left right button1-4 (the configured\n"
           "                     keys), a-z, 0-9, f1-f24, escape, return, space\n"
           "  --pace             pace frames at 60 (45) per second on the virtual clock\n"
           "  --stress N         instead of the boot: N sprite tasks on layers 2 to 14\n"
           "  --scene NAME       instead of the boot: a play scene; NAME: enemies (test\n"
           "                     enemies on the four courses under the ship's fire),\n"
           "                     bullets (emitters firing every fan and special bullet,\n"
           "                     shot down in explosions), ship (the ship of --mode flown\n"
           "                     by the input among test enemies, bullets and medals),\n"
           "                     scoring (the Anchor ship's kills, secret ring and box,\n"
           "                     bullets into score, a pause)\n"
           "  --mode N           the ship scene's ship type: 0 Anchor, 1 Bomb, 2 Circle,\n"
           "                     3 Device, 4 Fixed (default 0)\n"
           "  --weapon W         with --scene ship: the ship starts with weapon W (0-22)\n"
           "                     and holds fire over rows of targets among 300 bullets\n"
           "  --script NAME      after the boot, the script NAME of data.pck runs in place\n"
           "                     of the title, without a game set up (stage1e.bin)\n"
           "  --png FILE         the last frame's back buffer as PNG\n"
           "  --hashes FILE      per frame: frame, back-buffer hash, play-state hash\n"
           "  --save FILE        the \"save\" the game would write on close\n"
           "  --frame-png DIR    every frame as DIR/frameNNNNN.png\n"
           "  --task-log FILE    per frame: the tasks by layer and class\n"
           "Prints frames, update_draw_seconds and fps (update + draw only).\n";
}

// Splits at the first '@', then at the first '+' after it. "Button2@0+90" gives the name
// "button2", a hold of 90 frames and first frame 0, with gameInput set and virtualKey left at 0.
// "z@5" keeps the default of one frame and sets only virtualKey, so gameInput stays -1 and marks a
// raw key.
std::optional<KeyHold> ParseKeyHold(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::string name = Lower(std::string_view(text).substr(0, at));
    std::string_view when = std::string_view(text).substr(at + 1);
    KeyHold hold;
    const std::size_t plus = when.find('+');
    if (plus != std::string_view::npos) {
        // An empty count, as in "z@5+", and a count of 0 are both refused, so a parsed hold lasts
        // at least one frame.
        if (!ParseNumber(when.substr(plus + 1), hold.frames) || hold.frames == 0) {
            return std::nullopt;
        }
        // The count must come off first, since ParseNumber accepts no trailing text after the
        // frame.
        when = when.substr(0, plus);
    }
    if (!ParseNumber(when, hold.frame)) {
        return std::nullopt;
    }
    for (const GameInputName& input : kGameInputs) {
        if (name == input.name) {
            hold.gameInput = input.counter;
            return hold;
        }
    }
    const std::optional<std::uint32_t> key = RawKey(name);
    if (!key) {
        return std::nullopt;
    }
    hold.virtualKey = *key;
    return hold;
}

std::optional<RunOptions> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    RunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--pace") {
            options.pace = true;
            continue;
        }
        // Checked before the index moves on, so args[++i] stays in range. The value is taken
        // whatever it looks like: "--png --pace" names the picture "--pace" and does not turn
        // pacing on.
        if (i + 1 >= args.size()) {
            error = "missing value after " + option;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (option == "--data") {
            options.dataDir = value;
        } else if (option == "--frames") {
            if (!ParseNumber(std::string_view(value), options.frames)) {
                error = "bad frame count: " + value;
                return std::nullopt;
            }
        } else if (option == "--stress") {
            if (!ParseNumber(std::string_view(value), options.stressSprites)) {
                error = "bad sprite count: " + value;
                return std::nullopt;
            }
        } else if (option == "--scene") {
            if (value != "enemies" && value != "bullets" && value != "ship" &&
                value != "scoring") {
                error = "unknown scene: " + value;
                return std::nullopt;
            }
            options.scene = value;
        } else if (option == "--mode") {
            // The five types; the scene says which of them it can fly.
            if (!ParseNumber(std::string_view(value), options.mode) || options.mode < 0 || options.mode > 4) {
                error = "bad mode: " + value;
                return std::nullopt;
            }
        } else if (option == "--weapon") {
            std::int32_t weapon = 0;
            // The valid range is not repeated here: an id without a name is refused. The local
            // keeps options.weapon unset unless the whole check passes.
            if (!ParseNumber(std::string_view(value), weapon) || GetWeaponName(weapon) == nullptr) {
                error = "bad weapon: " + value;
                return std::nullopt;
            }
            options.weapon = weapon;
        } else if (option == "--script") {
            // Pack entry names; the game's own are ASCII.
            const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return c > 0x20 && c < 0x7F; });
            // all_of is true for an empty string, hence the separate test. Spaces and control
            // characters fail too. RunScriptInPlaceOfTitle relies on ASCII when it widens the name
            // byte by byte.
            if (value.empty() || !ascii) {
                error = "bad script name: " + value;
                return std::nullopt;
            }
            options.script = value;
        } else if (option == "--key") {
            const std::optional<KeyHold> hold = ParseKeyHold(value);
            if (!hold) {
                error = "bad key: " + value;
                return std::nullopt;
            }
            options.keys.push_back(*hold);
        } else if (option == "--input") {
            options.inputFile = value;
        } else if (option == "--png") {
            options.pngPath = value;
        } else if (option == "--hashes") {
            options.hashPath = value;
        } else if (option == "--save") {
            options.savePath = value;
        } else if (option == "--frame-png") {
            options.framePngDir = value;
        } else if (option == "--task-log") {
            options.taskLogPath = value;
        } else {
            error = "unknown option: " + option;
            return std::nullopt;
        }
    }
    // Waits until all arguments are read, so --weapon may come before or after --scene. Without
    // --scene the scene is empty and --weapon is refused.
    if (options.weapon && options.scene != "ship") {
        error = "--weapon goes with --scene ship";
        return std::nullopt;
    }
    return options;
}

}  // namespace headless
