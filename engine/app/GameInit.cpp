#include "engine/app/GameInit.h"

#include "engine/image/BitmapLoader.h"
#include "engine/core/GameState.h"
#include "engine/app/LogoScreen.h"

void GameInit::Update() {
    GameState& gs = GameState::Instance();
    gs.dataPack.Open("data.pck");
    LoadBitmapForImageType(u"common.bmp", &gs.commonSheet);
    gs.musicPack.Open("music.pck");
    SelectFirstJoystick(gs.joysticks, gs.config);
    // It stands later in the chain, so it runs in this same update pass.
    owner->CreateFront<LogoScreen>(LogoScreen::kLayer);
    state = TaskState::Dead;
}
