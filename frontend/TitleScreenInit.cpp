/*
 * Prepares the title's picture, and on reload its background, while the task is constructed, so
 * that all is loaded before Update replaces the running tasks with the title screen.
 */
#include "frontend/TitleScreenInit.h"

#include "engine/image/BitmapLoader.h"
#include "engine/core/GameState.h"
#include "frontend/SetUpScreen.h"
#include "frontend/TitleScreen.h"

TitleScreenInit::TitleScreenInit(std::int32_t cursor, std::uint8_t reload)
    : reload(reload), cursor(cursor) {
    GameState& gs = GameState::Instance();
    LoadBitmapForImageType(u"title.bmp", &gs.backImage);
    if (reload != 0) {
        ReloadBackGroundScript(u"title.bin");
        gs.play.Reset();
    }
}

void TitleScreenInit::Update() { SetUpScreen<TitleScreen>(*this, SetUpKill::AllTasks, cursor); }
