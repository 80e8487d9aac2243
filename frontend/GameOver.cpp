/*
 * Counts frames while drawing a centred text, then puts the title's set-up task in its own place.
 */
#include "frontend/GameOver.h"

#include <iterator>

#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "frontend/TitleScreenInit.h"

void GameOver::Update() {
    if (frame < kShownFrames) {
        ++frame;
    }
    // The 180th update brings the count to the limit and already tries the hand-over; later ones
    // try again without counting further.
    if (frame < kShownFrames) {
        return;
    }
    // Tried again next frame when the pool has no room for the title.
    constexpr std::int32_t kStartItem = 0;
    if (owner != nullptr && owner->CreateFront<TitleScreenInit>(TitleScreenInit::kLayer, kStartItem, std::uint8_t{1})) {
        state = TaskState::Dead;
    }
}

void GameOver::Draw() {
    GameState& gs = GameState::Instance();
    const FontSpec& font = gs.fonts[0];
    static constexpr char16_t kText[] = u"Game Over";
    // The array size includes the terminator, which takes no cell. Nine characters of 16 pixels
    // with an advance of 1 are 144 wide.
    constexpr int kCharacters = static_cast<int>(std::size(kText)) - 1;
    const int width = static_cast<int>(static_cast<float>(kCharacters * font.cellW) * font.advance);
    DrawText(&gs.screen, font.sheet, kText, (GameState::kScreenWidth - width) / 2,
             (GameState::kScreenHeight - font.cellH) / 2, font.cellW, font.sheetX, font.sheetY, font.advance,
             font.cellH);
}
