/*
 * The status display is rebuilt on each Draw from the global game state, and only the sliding
 * position of the score is kept between frames. Draw first finds out whether the game is paused
 * and where the ship is, then uses this to show, hide or blink the lives, the energy and the
 * score. The counters after the pause check appear only while a task sits in the Pause layer.
 * Numbers go from Print through DrawLine to the bitmap font, icons through DrawIcon.
 */
#include "play/Frame.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "frontend/MenuText.h"  // up: the difficulty's name as the menus show it
#include "play/ObjectLookups.h"
#include "play/PlayerBase.h"
#include "play/PlayerEventEffects.h"

namespace {

constexpr int kFont = 1;
constexpr float kScoreEase = 0.125f;

// Where the ship makes the corners blink.
constexpr float kCornerRight = 80.0f;
constexpr float kCornerTop = 100.0f;
constexpr float kScoreRight = 90.0f;
constexpr float kScoreBottom = 24.0f;

// The icons of the common sheet and where they stand.
struct Icon {
    int x, y;           // on the screen
    int cellX, cellY;   // the first animation phase on the sheet
    int cell;           // its side
    int phaseFrames;    // play-time frames a phase shows
    int phases;
};
constexpr Icon kLives{4, 120, 240, 176, 8, 1, 1};
constexpr Icon kEnergy{0, 128, 256, 112, 16, 3, 16};
constexpr Icon kCrystal{44, 128, 0, 112, 16, 3, 16};
constexpr Icon kMedal{112, 136, 0, 48, 16, 4, 8};
constexpr int kMedalShown = 8;

// The play time picks the animation phase, so no icon needs a counter of its own. For kEnergy the
// cycle is 3 * 16 = 48 frames: at play time 100 the rest is 4, the phase 4 / 3 = 1, and the cell
// starts at sheet x 256 + 16 = 272.
void DrawIcon(const Icon& icon, std::uint32_t playTime, int shown) {
    GameState& gs = GameState::Instance();
    const auto phase = static_cast<int>(playTime % static_cast<std::uint32_t>(icon.phaseFrames * icon.phases)) /
                       icon.phaseFrames;
    const int cellX = icon.cellX + icon.cell * phase;
    // Stretching is needed only when the shown size differs from the cell, as for the medal, whose
    // 16-pixel cell is shown at 8.
    if (shown == icon.cell) {
        DIB4::Blit(&gs.commonSheet, &gs.screen, icon.x, icon.y, icon.cell, icon.cell, cellX, icon.cellY);
    } else {
        DIB4::StretchBlit(&gs.commonSheet, &gs.screen, icon.x, icon.y, shown, shown, cellX, icon.cellY, icon.cell,
                          icon.cell);
    }
}

void DrawLine(int x, int y, const char16_t* text) {
    GameState& gs = GameState::Instance();
    const FontSpec& font = gs.fonts[kFont];
    DrawText(&gs.screen, font.sheet, text, x, y, font.cellW, font.sheetX, font.sheetY, font.advance, font.cellH);
}

// The attribute lets the compiler check the arguments against the format, which is the third
// parameter.
__attribute__((format(printf, 3, 4))) void Print(int x, int y, const char* format, ...) {
    char line[40];
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // A negative result means the formatting failed, and the buffer can't be relied on. Text that
    // is too long is cut to 39 characters and still ends in a zero, so the loop below finds its
    // end.
    if (n < 0) {
        return;
    }
    char16_t text[sizeof line];
    for (std::size_t i = 0; i < sizeof line; ++i) {
        // Going through unsigned char keeps bytes above 127 from widening to negative values.
        text[i] = static_cast<unsigned char>(line[i]);
        if (line[i] == '\0') {
            break;
        }
    }
    DrawLine(x, y, text);
}

// The top score of the whole-game table of the level and ship type; 0 for
// a level or type outside the tables.
std::uint32_t GameHiScore(const GameState& gs) {
    const PlayState& play = gs.play;
    // Both values form the table index below, so they must be checked before the lookup.
    if (play.level >= GameLevel::Count || play.mode >= PlayerMode::Count) {
        return 0;
    }
    return GetScoreRecord(0, gs.hiScores[std::size_t{play.level} * PlayerMode::Count + play.mode]).score;
}

}  // namespace

void Frame::Draw() {
    GameState& gs = GameState::Instance();
    const PlayState& play = gs.play;
    const StageStartRecord& record = play.current;
    const std::uint32_t playTime = gs.config.battleReport[BattleReportCounters::PlayTime];
    const bool odd = (playTime & 1) != 0;
    const PlayerBase* ship = FindRealPlayer(this);
    const bool paused = owner != nullptr && owner->FirstInLayer(TaskLayer::Pause) != nullptr;

    // Lives and energy.
    const bool cornerBlink = odd && ship != nullptr && ship->x < kCornerRight && ship->y > kCornerTop;
    const bool extending = owner != nullptr && FindTaskOfClass<ExtendEffect>(*owner) != nullptr;
    const bool respawning =
        ship != nullptr && (ship->state == PlayerState::Shielded || ship->state == PlayerState::Respawn);
    // The lives show only while they matter. A pause or an extend effect keeps them steady; during
    // a respawn they blink if the ship is in the corner.
    if (paused || extending || (respawning && !cornerBlink)) {
        DrawIcon(kLives, playTime, kLives.cell);
        // The cast makes the count signed, so a stored 255 prints as -1.
        Print(12, 120, "x%02d", static_cast<int>(static_cast<std::int8_t>(record.rest)));
    }
    // Without a ship the energy is hidden, except in a pause, which also overrides the blinking.
    if (paused || (ship != nullptr && !cornerBlink)) {
        DrawIcon(kEnergy, playTime, kEnergy.cell);
        Print(16, 136, "%d", static_cast<int>(static_cast<std::int16_t>(record.energy)));
    }

    // The score; the slide waits while it blinks off.
    if (!(ship != nullptr && ship->x < kScoreRight && ship->y < kScoreBottom && !odd)) {
        // The cast cuts toward zero, so the text stands at 0 as soon as scoreX is above -1, though
        // the easing itself only creeps closer.
        Print(static_cast<int>(scoreX), 0, "%010u", record.score);
        // Each step covers an eighth of the way left: -16, -14, -12.25 and so on.
        scoreX += (0.0f - scoreX) * kScoreEase;
    }

    if (play.replayPlayback != 0 && play.demo == 0 && odd) {
        DrawLine(60, 8, u"replay");
    }

    if (!paused) {
        return;
    }
    if (record.practice == 0) {
        Print(0, 8, "%010u", play.stageScore);
    }
    // The leading space lines this number up with the one under it, whose label is a letter
    // longer.
    Print(80, 0, " Hi%010u", GameHiScore(gs));
    const ScoreRecord stageBest = GetStageHiScoreRecord(play.level, record.stage, play.mode, gs.hiScores, 0);
    Print(80, 8, "SHi%010u", stageBest.score);
    DrawIcon(kCrystal, playTime, kCrystal.cell);
    Print(60, 136, "%05d", static_cast<int>(record.crystal));
    DrawIcon(kMedal, playTime, kMedalShown);
    Print(120, 136, "%04d", static_cast<int>(record.medal));
    DrawLine(108, 16, LevelName(play.level));
    // The gauge is padded to three digits to read as a fraction: rank 5 with gauge 7 shows as
    // 5.007.
    Print(96, 128, "rank %d.%03d", static_cast<int>(static_cast<std::int16_t>(record.rank)),
          static_cast<int>(play.rankGauge));
}
