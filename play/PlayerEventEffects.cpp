/*
 * Shows the player's events as rising text and particle bursts. The two texts start with an upward
 * velocity and share one update helper and one centring helper; each draw turns the play position
 * into screen pixels again, so scroll and shake apply at once. The bursts fill their particle
 * array in the constructor, step it in Update until the stepper reports the end, and then mark
 * their own task Dead. The rising-word functions work on any GameObject, so other effects can
 * reuse the look of "Extend".
 */
#include "play/PlayerEventEffects.h"

#include <cstdio>

#include "engine/core/GameState.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4Draw.h"
#include "play/ParticleBurst.h"

namespace {

// Negative because screen y grows downward.
constexpr float kRise = -1.0f;
constexpr float kTextDamping = 0.95f;
constexpr std::int32_t kRankUpLastFrame = 128;
constexpr std::int32_t kExtendLastFrame = 180;

// A line of bitmap text and where it stands.
struct TextLook {
    // Serves as both width and height of a character, so the glyphs must be square.
    int cell;
    int sheetX, sheetY;
    // Pen step as a fraction of the cell: 16 at 0.4 moves 6.4 pixels per character.
    float advance;
};
constexpr TextLook kRankText{16, 0, 416, 0.4f};
constexpr TextLook kExtendText{8, 256, 368, 0.75f};
constexpr std::uint32_t kShadowColour = 0x88888888u;

// Rises, slowing, until the frame counter passes the last frame.
void UpdateRisingText(GameObject& text, std::int32_t lastFrame) { DriftAndFade(text, kTextDamping, lastFrame + 1); }

// The text centred on the point: its width is the pen steps of all its
// characters.
struct Placed {
    int left, top;
};
Placed PlaceText(const GameObject& text, const TextLook& look, int characters) {
    const PlayState& play = GameState::Instance().play;
    // For "Extend", 6 characters * 8 * 0.75 gives 36, so the text starts 18 pixels left of the
    // point. Scroll shifts only x, while the shake moves both axes.
    const float width = static_cast<float>(characters * look.cell) * look.advance;
    return {static_cast<int>(text.x - width * 0.5f - (play.scroll + play.shakeX)),
            static_cast<int>(text.y - static_cast<float>(look.cell / 2) - play.shakeY)};
}

}  // namespace

RankUpEffect::RankUpEffect(float x, float y, std::int16_t rank) : GameObject(x, y, 0.0f, kRise), rank(rank) {}

void RankUpEffect::Update() { UpdateRisingText(*this, kRankUpLastFrame); }

void RankUpEffect::Draw() {
    char line[16];
    // The longest result, "Rank -32768", has 11 characters, so the line always fits and n is the
    // true length.
    const int n = std::snprintf(line, sizeof line, "Rank %d", static_cast<int>(rank));
    char16_t text[sizeof line];
    // Runs through n itself so that the terminator is copied too.
    for (int i = 0; i <= n; ++i) {
        text[i] = static_cast<unsigned char>(line[i]);
    }
    GameState& gs = GameState::Instance();
    const Placed at = PlaceText(*this, kRankText, n);
    DrawText(&gs.screen, &gs.commonSheet, text, at.left, at.top, kRankText.cell, kRankText.sheetX,
             kRankText.sheetY, kRankText.advance, kRankText.cell);
}

RankUpParticle::RankUpParticle(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {
    StartParticleBurst(BurstLooks::kRankUp, particles, kParticles, x, y);
}

void RankUpParticle::Update() {
    if (StepParticleBurst(BurstLooks::kRankUp, particles, kParticles, frame)) {
        state = TaskState::Dead;
    }
}

void RankUpParticle::Draw() { DrawParticleBurst(BurstLooks::kRankUp, particles, kParticles); }

ExtendEffect::ExtendEffect(float x, float y) : GameObject(x, y, 0.0f, kRise) {}

void ExtendEffect::Update() { UpdateRisingWord(*this); }

void ExtendEffect::Draw() { DrawRisingWord(*this, u"Extend", kExtendText.sheetX, kExtendText.sheetY); }

void UpdateRisingWord(GameObject& word) { UpdateRisingText(word, kExtendLastFrame); }

void DrawRisingWord(const GameObject& word, const char16_t* text, int sheetX, int sheetY) {
    int characters = 0;
    // The text must be non-null and end in a zero; the count leaves the terminator out, as the
    // centring needs.
    while (text[characters] != u'\0') {
        ++characters;
    }
    GameState& gs = GameState::Instance();
    const TextLook look{kExtendText.cell, sheetX, sheetY, kExtendText.advance};
    const Placed at = PlaceText(word, look, characters);
    // Testing the lowest bit of the play time shows the shadow on every other count, which makes
    // it blink.
    if (gs.config.textShadow != 0 && (gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0) {
        // The silhouette takes its colour from this global, so it is set just before the call. The
        // shadow goes first, one pixel right and down, so that the text covers it.
        BlitFillColour = kShadowColour;
        DrawTextSilhouette(&gs.screen, &gs.commonSheet, text, at.left + 1, at.top + 1, look.cell, look.sheetX,
                           look.sheetY, look.advance, look.cell);
    }
    DrawText(&gs.screen, &gs.commonSheet, text, at.left, at.top, look.cell, look.sheetX, look.sheetY, look.advance,
             look.cell);
}

DeadRingParticle::DeadRingParticle(float x, float y) {
    StartParticleBurst(BurstLooks::kDeadRing, particles, kParticles, x, y);
}

void DeadRingParticle::Update() {
    // Stepping and drawing both go by the count member, which starts at the full array size and
    // must not exceed it.
    if (StepParticleBurst(BurstLooks::kDeadRing, particles, count, frame)) {
        state = TaskState::Dead;
    }
}

void DeadRingParticle::Draw() { DrawParticleBurst(BurstLooks::kDeadRing, particles, count); }
