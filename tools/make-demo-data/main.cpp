// Writes demo game data made entirely by our own code, so that the game
// starts without any outside data:
//   data.pck   common.bmp (boot logo, the five fonts, bullets and effects,
//              the ship, its anchors and drone, its shots and the items),
//              enemy.bmp (a placeholder in every enemy cell), title.bmp
//              (the background's sprites), title.bin (the title's moving
//              background), stage1e.bin and its copies
//              under the other levels' names (the demo stage) and the 29
//              sound effects;
//   music.pck  title.ogg, a short looping piece that title.bin plays.
// Usage: make-demo-data <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DemoImages.h"
#include "DemoSounds.h"
#include "DemoStageScript.h"
#include "DemoTitle.h"
#include "engine/image/DIB4.h"
#include "engine/files/PackFile.h"
#include "engine/sound/SoundEffect.h"
#include "stage/StageScriptWriter.h"
#include "support/OggTone.h"
#include "support/PackBitmap.h"

namespace {

using Entries = std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>;

constexpr const char16_t* kMusicName = u"title.ogg";

Entries DataEntries() {
    Entries entries;
    DIB4 image;
    demo::PaintCommonSheet(image);
    entries.emplace_back(u"common.bmp", PackBitmapBytes(image));
    demo::PaintEnemySheet(image);
    entries.emplace_back(u"enemy.bmp", PackBitmapBytes(image));
    demo::PaintTitleImage(image);
    entries.emplace_back(u"title.bmp", PackBitmapBytes(image));
    entries.emplace_back(u"title.bin", demo::TitleScript(kMusicName));
    for (const char16_t* name : {u"stage1e.bin", u"stage1n.bin", u"stage1h.bin", u"stage1x.bin"}) {
        entries.emplace_back(name, demo::StageScript());
    }
    for (std::uint32_t id = 0; id < kBuiltInSoundEffects; ++id) {
        entries.emplace_back(kSoundEffectFiles[id],
                             EncodeOggSamples(demo::SynthesizeEffect(id), 1, demo::kEffectRate));
    }
    return entries;
}

Entries MusicEntries() {
    Entries entries;
    entries.emplace_back(kMusicName, EncodeOggSamples(demo::SynthesizeMusic(), demo::kMusicChannels,
                                                      demo::kMusicRate));
    return entries;
}

// Written beside the target and put in its place only when complete.
bool WritePackFile(const std::filesystem::path& path, const Entries& entries) {
    PackFileWriter writer;
    bool ok = writer.CreateReplacing(path.string());
    for (const auto& [name, bytes] : entries) {
        static const std::uint8_t kNothing = 0;
        ok = ok && writer.AddEntry(std::u16string_view(name), bytes.empty() ? &kNothing : bytes.data(),
                                   static_cast<std::uint32_t>(bytes.size()));
    }
    if (!ok || !writer.Commit()) {
        std::fprintf(stderr, "make-demo-data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-data <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make-demo-data: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    if (!WritePackFile(folder / "data.pck", DataEntries()) ||
        !WritePackFile(folder / "music.pck", MusicEntries())) {
        return 1;
    }
    return 0;
}
