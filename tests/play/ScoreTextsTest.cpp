// The score texts through GameState::UpdateFrame and the draw pass: the
// popup that pays after its delay and leaves a score item, shown by the
// score-effect option that never changes what it pays, its closing advance;
// the multiplier popup's fonts, flash line and shadow; the shrinking flash
// of a cancelled bullet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/image/BitmapText.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScoreEffects.h"
#include "play/ScoreItem.h"

namespace {

// These tests step score popups, multiplier popups and bullet flashes, then compare the drawn
// screen byte for byte with a picture built from the same fonts and sheets. Stepping moves a
// task's frame and the play time on, while drawing reads them, so a test that needs one exact
// frame sets it directly and draws without stepping. Options and play time live in gs.config, and
// their values decide whether a text or its shadow shows. BlitFillColour is shared by the
// silhouette draws, so it is set just before each one.
class ScoreTexts : public PlaySceneFixture {
public:
    // Returned by reference so that a test can set the play time as well as read it; its parity
    // drives the blinking and the multiplier's shadow.
    std::uint32_t& PlayTime() { return gs.config.battleReport[BattleReportCounters::PlayTime]; }

    // The picture a text of the font makes at (left, top) with the advance,
    // over a shadow at (+1, +1) when asked, as a 160 x 144 image.
    DIB4 TextPicture(const std::string& text, int font, float advance, int left, int top, bool shadow) {
        DIB4 picture;
        picture.Create(160, 144);
        // The background must be colour 0 throughout, because the comparison covers the whole
        // image and not only the text.
        std::memset(picture.Pixels(), 0, picture.PixelBytes());
        // Copies each char into one UTF-16 unit, which is right for the ASCII digits and signs
        // used here but would not decode UTF-8.
        const std::u16string wide(text.begin(), text.end());
        const FontSpec& f = gs.fonts[font];
        // The shadow goes down first so that the text covers it where they overlap. The fill
        // repeats the colour in every 4-bit pixel, so 0x88888888 is eight pixels of colour 8.
        if (shadow) {
            BlitFillColour = 0x88888888u;
            DrawTextSilhouette(&picture, f.sheet, wide.c_str(), left + 1, top + 1, f.cellW, f.sheetX, f.sheetY, advance,
                               f.cellH);
        }
        DrawText(&picture, f.sheet, wide.c_str(), left, top, f.cellW, f.sheetX, f.sheetY, advance, f.cellH);
        return picture;
    }
    bool ScreenIs(const DIB4& picture) const {
        return std::memcmp(gs.screen.Pixels(), picture.Pixels(), picture.PixelBytes()) == 0;
    }
    // The popup text's placement on the unscrolled, unshaken screen.
    static int Left(float x, int characters, int cellW, float advance) {
        // The text is centred on x, and 16 turns a play position into a screen one. For "+120" at
        // x 70 with 8-pixel cells and advance 0.5, the width is 16, so left is 70 - 8 - 16 = 46.
        // The cast drops any fraction.
        return static_cast<int>(x - static_cast<float>(characters * cellW) * advance * 0.5f - 16.0f);
    }
};

// ---- ScoreEffect ------------------------------------------------------------

TEST_F(ScoreTexts, ADelayedPopupPaysOnItsSeventhUpdateDropsOnItsTwentyThirdAndEndsAfterItsSeventyFirst) {
    // The start frame of -6 is the delay. Updates 1 to 6 use it up and update 7 runs frame 0,
    // which pays. The item follows 16 updates later, on 23, and the end 64 later, on 71.
    ScoreEffect* popup = ScoreEffect::Create(&tasks(), 60.0f, 50.0f, 1.0f, -0.5f, -6, 250, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->layer, TaskLayer::ScoreText);
    int paidOn = 0, itemOn = 0, deadAfter = 0;
    std::vector<float> xs;
    for (int update = 1; update <= 80 && deadAfter == 0; ++update) {
        const std::uint32_t before = play().current.score;
        const bool hadItem = CountOf<ScoreItem>(TaskLayer::Item) != 0;
        Step();
        if (play().current.score != before) {
            EXPECT_EQ(paidOn, 0) << "paid once";
            paidOn = update;
            EXPECT_EQ(play().current.score - before, 250u);
        }
        if (!hadItem && CountOf<ScoreItem>(TaskLayer::Item) != 0) itemOn = update;
        // The count is tested first so that popup is read only while a ScoreEffect is still in the
        // layer; after removal the pointer would dangle.
        if (CountOf<ScoreEffect>(TaskLayer::ScoreText) != 0 && popup->state == TaskState::Dead) deadAfter = update;
        if (update <= 8 && deadAfter == 0) xs.push_back(popup->x);
    }
    EXPECT_EQ(paidOn, 7);
    EXPECT_EQ(itemOn, 23);
    EXPECT_EQ(deadAfter, 71);
    EXPECT_EQ(play().stageScore, 250u);
    // Still while delayed; from frame 0 it drifts on its velocity, slowing.
    EXPECT_EQ(xs, (std::vector<float>{60, 60, 60, 60, 60, 60, 61, 61 + 0.95f}));
    const ScoreItem* item = FirstOf<ScoreItem>(TaskLayer::Item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), 1);
}

TEST_F(ScoreTexts, TheScoreEffectOptionChangesWhatIsSeenButNeverWhatIsPaid) {
    struct Case {
        const char* what;
        std::uint8_t option;
        std::int32_t value;
        bool evenShown, oddShown;
    };
    // The last row shows that a value of 0 still runs the whole course: it draws its text and
    // leaves a score item although the score does not move.
    const Case cases[] = {
        {"blink: on even play-time frames", 0, 120, true, false},
        {"grid: every frame", 1, 120, true, true},
        {"none: never", 2, 120, false, false},
        {"a value of 0 shows +0 and pays nothing", 0, 0, true, false},
    };
    UsePatternSheets();
    for (const Case& c : cases) {
        ResetScene();
        gs.config.scoreEffect = c.option;
        gs.config.textShadow = 0;
        ScoreEffect::Create(&tasks(), 70.0f, 40.0f, 0.0f, 0.0f, 0, c.value, 1);
        std::vector<bool> shown;
        for (int f = 0; f < 20; ++f) {
            Step();
            // Only the ScoreText layer is drawn, so the item dropped during these frames cannot
            // count as lit pixels.
            DrawLayers(TaskLayer::ScoreText, TaskLayer::ScoreText);
            const bool any = LitPixels() != 0;
            shown.push_back(any);
            if (any) {
                const std::string text = "+" + std::to_string(c.value);
                const int left = Left(70.0f, static_cast<int>(text.size()), 8, 0.5f);
                EXPECT_TRUE(ScreenIs(TextPicture(text, 2, 0.5f, left, 40 - 4, false))) << c.what << " frame " << f;
            }
        }
        EXPECT_EQ(play().current.score, static_cast<std::uint32_t>(c.value)) << c.what;
        EXPECT_EQ(play().stageScore, static_cast<std::uint32_t>(c.value)) << c.what;
        EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), 1) << c.what;
        // If the last step left play time P, entry f was drawn at P - (19 - f). Twenty consecutive
        // times hold ten even and ten odd values whatever P is, hence the 10s below.
        int evens = 0, odds = 0;
        for (std::size_t f = 0; f < shown.size(); ++f) {
            // The play time after step f + 1 is what the draw of that frame sees.
            ((PlayTime() - static_cast<std::uint32_t>(shown.size() - 1 - f)) % 2 == 0 ? evens : odds) += shown[f];
        }
        EXPECT_EQ(evens, c.evenShown ? 10 : 0) << c.what;
        EXPECT_EQ(odds, c.oddShown ? 10 : 0) << c.what;
    }
}

TEST_F(ScoreTexts, TheLastSixteenFramesCloseTheCharactersUpOntoOnePlace) {
    UsePatternSheets();
    // Option 1 shows the popup on every frame, so the play time's parity cannot hide it from these
    // draws.
    gs.config.scoreEffect = 1;
    gs.config.textShadow = 1;
    ScoreEffect* popup = ScoreEffect::Create(&tasks(), 90.0f, 70.0f, 0.0f, 0.0f, 0, 4567, 0);
    struct Case {
        std::int32_t frame;
        float advance;
    };
    // Past frame 48 the advance is (64 - frame) / 16 of the usual 0.5: frame 56 gives 8 / 16 * 0.5
    // = 0.25. The left edge moves in as it shrinks, from 64 at frame 48 to 69 at 56 and 74 at 64,
    // where all five characters share one place.
    const Case cases[] = {{20, 0.5f}, {48, 0.5f}, {49, 15 * 0.0625f * 0.5f}, {56, 8 * 0.0625f * 0.5f}, {64, 0.0f}};
    for (const Case& c : cases) {
        popup->frame = c.frame;
        DrawLayers(TaskLayer::ScoreText, TaskLayer::ScoreText);
        const int left = Left(90.0f, 5, 8, c.advance);
        EXPECT_TRUE(ScreenIs(TextPicture("+4567", 2, c.advance, left, 66, true))) << c.frame;
    }
}

// ---- MagniFontEffect --------------------------------------------------------

TEST_F(ScoreTexts, TheMultiplierPopupUsesFontOneBelowAHundredAndFontThreeFromThere) {
    struct Case {
        std::int8_t number;
        int font;
    };
    // The number is a signed byte, so 127 is the largest it can hold; 99 and 100 sit on either
    // side of the font change.
    const Case cases[] = {{2, 1}, {99, 1}, {100, 3}, {127, 3}};
    UsePatternSheets();
    gs.config.textShadow = 1;
    for (const Case& c : cases) {
        ResetScene();
        auto* popup = tasks().CreateBack<MagniFontEffect>(MagniFontEffect::kLayer, 80.0f, 60.0f, c.number);
        EXPECT_EQ(popup->Font(), c.font) << +c.number;
        const std::string text = "x" + std::to_string(c.number);
        const FontSpec& font = gs.fonts[c.font];
        const int left = Left(80.0f, static_cast<int>(text.size()), font.cellW, font.advance);
        // Any frame other than 1 keeps the flash line out of the picture, which holds text and
        // shadow alone.
        popup->frame = 5;
        // One even and one odd play time, to see the text without and with its shadow.
        for (std::uint32_t t : {10u, 11u}) {
            PlayTime() = t;
            DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
            // The shadow shows on odd play-time frames only, the text always;
            // the score-effect option does not apply.
            EXPECT_TRUE(ScreenIs(TextPicture(text, c.font, font.advance, left, 60 - font.cellH / 2, t % 2 != 0)))
                << +c.number << " at play time " << t;
        }
    }
}

TEST_F(ScoreTexts, TheMultiplierPopupFlashesALineOnItsFirstDrawnFrameAndLivesOneHundredTwentyNineFrames) {
    UsePatternSheets();
    gs.config.textShadow = 0;
    // Option 2 hides score popups completely, so the drawing seen below also shows that this popup
    // ignores it.
    gs.config.scoreEffect = 2;
    auto* popup = tasks().CreateBack<MagniFontEffect>(MagniFontEffect::kLayer, 70.5f, 60.0f, std::int8_t{3});
    Step();
    EXPECT_EQ(popup->frame, 1);
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    // 64 pixels of colour 7 from screen x - 32 to x + 31 (54 is the screen
    // x); the text "x3" covers the middle of the line.
    for (int x = 0; x < 160; ++x) {
        const bool onLine = x >= 54 - 32 && x <= 54 + 31;
        // These columns are skipped because the glyphs may cover the line there, so their colour
        // says nothing about it.
        const bool underText = x >= 48 && x < 62;
        if (!underText) {
            EXPECT_EQ(PixelAt(gs.screen, x, 60) == 7, onLine) << x;
        }
    }
    Step();
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    // Column 22 is the line's left end and lies clear of the text, so colour 0 there means the
    // line itself has gone.
    EXPECT_EQ(PixelAt(gs.screen, 54 - 32, 60), 0) << "the line shows on frame 1 only";
    // Two steps have already run, and 2 + 127 gives the 129.
    EXPECT_EQ(UpdatesToLive(*popup), 127) << "129 updates in all";
}

// ---- ScoreItemCreateEffect --------------------------------------------------

TEST_F(ScoreTexts, TheBulletsFlashShrinksThroughThirtyTwoTwentyTwoElevenAndNothingInFourFrames) {
    UsePatternSheets();
    auto* flash = tasks().CreateBack<ScoreItemCreateEffect>(ScoreItemCreateEffect::kLayer, 60.0f, 50.0f);
    const std::int32_t sizes[] = {32, 22, 11, 0};
    for (std::int32_t f = 0; f < 4; ++f) {
        flash->frame = f;
        EXPECT_EQ(flash->Size(), sizes[f]) << f;
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        DIB4 expected;
        expected.Create(160, 144);
        std::memset(expected.Pixels(), 0, expected.PixelBytes());
        // Integer halving places odd sizes slightly off centre: size 11 gives h = 5, so the square
        // starts at x 39, y 45 and ends one pixel further right of and below the centre than an
        // even split would.
        const int h = sizes[f] / 2;
        BlitFillColour = 0x77777777u;
        StretchBlitSilhouette(&gs.commonSheet, &expected, 60 - 16 - h, 50 - h, sizes[f], sizes[f], 0, 144, 32, 32);
        EXPECT_EQ(std::memcmp(gs.screen.Pixels(), expected.Pixels(), expected.PixelBytes()), 0) << f;
        // Without this check two blank images would compare equal and the first three frames could
        // pass while drawing nothing.
        if (f != 3) {
            EXPECT_GT(LitPixels(), 0) << f;
        }
    }
    EXPECT_EQ(LitPixels(), 0);
    // The loop left the frame at 3, so it goes back to 0 to count the whole life.
    flash->frame = 0;
    EXPECT_EQ(UpdatesToLive(*flash), 4);
}

}  // namespace
