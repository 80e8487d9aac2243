// The engine's folders include downward: the platform at the bottom, the
// engine's concerns above it and the application on top, with the game's
// folders above them all. An include that reaches up names its reason on
// its own line ("// up: ..."); the platform and the engine's image, sound
// and input folders never reach into the game at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    int level;
};
constexpr Layer kLayers[] = {
    {"platform", 0},     {"resources", 1},    {"engine/files", 1}, {"engine/core", 2},
    {"engine/image", 3}, {"engine/input", 3}, {"engine/sound", 3}, {"engine/app", 4},
};
// Every other folder is the game's, above the engine.
constexpr int kGameLevel = 5;

const fs::path& SourceRoot() {
    static const fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    return root;
}

// The layer a path from the source root lies in, and its level.
const Layer* LayerOf(const std::string& path) {
    const Layer* found = nullptr;
    for (const Layer& layer : kLayers) {
        const std::string prefix = std::string(layer.folder) + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            (found == nullptr || std::string(layer.folder).size() > std::string(found->folder).size())) {
            found = &layer;
        }
    }
    return found;
}
int LevelOf(const std::string& path) {
    const Layer* layer = LayerOf(path);
    return layer != nullptr ? layer->level : kGameLevel;
}

struct Include {
    std::string file;    // from the source root
    int line;
    std::string target;  // as written
    std::string text;    // the whole line
    std::string Where() const { return file + ":" + std::to_string(line) + ": " + text; }
};

// The name an #include line gives, "<name" for a system header.
std::optional<std::string> IncludedName(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#') return std::nullopt;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) return std::nullopt;
    at = text.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (text[at] != '"' && text[at] != '<')) return std::nullopt;
    const std::size_t end = text.find(text[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return std::nullopt;
    return (text[at] == '<' ? "<" : "") + text.substr(at + 1, end - at - 1);
}

// Every #include of the sources in these folders (those that exist).
std::vector<Include> IncludesOf(std::initializer_list<const char*> folders) {
    std::vector<Include> out;
    for (const char* top : folders) {
        if (!fs::is_directory(SourceRoot() / top)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(SourceRoot() / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(e.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                if (const std::optional<std::string> name = IncludedName(text)) {
                    out.push_back({fs::relative(e.path(), SourceRoot()).generic_string(), n, *name, text});
                }
            }
        }
    }
    return out;
}

TEST(IncludeDirection, EveryIncludeThatReachesUpSaysWhy) {
    const std::vector<Include> includes = IncludesOf({"engine", "platform", "resources"});
    ASSERT_GT(includes.size(), 200u) << "the sources were not found under " << SourceRoot();
    for (const Include& i : includes) {
        // Quoted names without a folder are the including file's neighbours.
        if (i.target[0] == '<' || i.target.find('/') == std::string::npos) continue;
        if (LevelOf(i.target) > LevelOf(i.file)) {
            EXPECT_TRUE(i.text.find("// up: ") != std::string::npos) << "reaches up without saying why: " << i.Where();
        }
    }
}

TEST(IncludeDirection, ThePlatformAndTheEnginesImageSoundAndInputNeverReachIntoTheGame) {
    const auto startsWith = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
    for (const Include& i : IncludesOf({"engine", "platform", "resources", "play", "stage", "weapons", "enemies",
                                        "frontend", "bosses_first", "bosses_later"})) {
        if (startsWith(i.file, "platform/")) {
            EXPECT_FALSE(startsWith(i.target, "engine/") || startsWith(i.target, "resources/"))
                << "the platform includes only itself: " << i.Where();
        } else {
            EXPECT_FALSE(startsWith(i.target, "<SDL")) << "no SDL above the platform: " << i.Where();
        }
        const bool low = startsWith(i.file, "platform/") || startsWith(i.file, "engine/image/") ||
                         startsWith(i.file, "engine/sound/") || startsWith(i.file, "engine/input/");
        if (low && i.target[0] != '<' && i.target.find('/') != std::string::npos) {
            EXPECT_LT(LevelOf(i.target), kGameLevel) << "the game is out of reach: " << i.Where();
        }
    }
}

}  // namespace
