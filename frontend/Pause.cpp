#include "frontend/Pause.h"

#include "engine/image/BitmapText.h"
#include "engine/core/GameState.h"

void Pause::Draw() {
    GameState& gs = GameState::Instance();
    const std::uint32_t* counters = gs.systemInput.counters;
    // The press that opened the pause still reads 1 in the draw of that
    // frame: only a later press closes it.
    const bool opening = frames == 0;
    if (!opening && (counters[InputCounter::Button4] == 1 || counters[InputCounter::Button2] == 1)) {
        // A few frames before the next pause, so one press cannot reopen it.
        if (gs.play.pauseLock != 255) {
            gs.play.pauseLock = 4;
        }
        PlaySE(SoundEffectId::AnchorCancel);
        owner->ResumeAll();
        state = TaskState::Dead;
        return;
    }
    ++frames;
    const FontSpec& font = gs.fonts[0];
    DrawText(&gs.screen, font.sheet, u"Pause", 24, 42, font.cellW, font.sheetX, font.sheetY,
             font.advance, font.cellH);
}
