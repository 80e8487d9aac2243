#include "engine/app/GameInit.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/files/RegularFile.h"
#include "engine/image/BitmapLoader.h"
#include "engine/core/GameState.h"
#include "engine/app/LogoScreen.h"

namespace {
constexpr const char* kDataPack = "data.pck";

// The game goes on without what the pack would hold, but a player who sees
// no pictures learns why, and where the game looked.
void ReportDataPack(const PackFileReader& pack) {
    using R = PackFileReader::OpenResult;
    if (pack.LastOpenResult() == R::Whole) {
        return;
    }
    std::error_code ec;
    const std::string folder = std::filesystem::current_path(ec).string();
    std::string problem;
    switch (pack.LastOpenResult()) {
        case R::CannotOpen:
            problem = pack.LastOpenError() == ENOENT ? "is missing"
                                                     : "cannot be read (" + DescribeOpenError(pack.LastOpenError()) + ")";
            break;
        case R::NotAPack:
            problem = "is not a pack file";
            break;
        case R::Damaged:
            problem = "is damaged after its first " + std::to_string(pack.EntryCount()) + " entries";
            break;
        case R::Whole:
            break;
    }
    std::fprintf(stderr, "Corvane: \"%s\" in %s %s; the game goes on without %s.\n", kDataPack,
                 ec ? "the game folder" : folder.c_str(), problem.c_str(),
                 pack.LastOpenResult() == R::Damaged ? "the rest" : "its pictures, sounds and stage scripts");
    std::fflush(stderr);
}
}  // namespace

void GameInit::Update() {
    GameState& gs = GameState::Instance();
    gs.dataPack.Open(kDataPack);
    ReportDataPack(gs.dataPack);
    LoadBitmapForImageType(u"common.bmp", &gs.commonSheet);
    gs.musicPack.Open("music.pck");
    SelectFirstJoystick(gs.joysticks, gs.config);
    // It stands later in the chain, so it runs in this same update pass.
    owner->CreateFront<LogoScreen>(LogoScreen::kLayer);
    state = TaskState::Dead;
}
