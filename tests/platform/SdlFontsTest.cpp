// The system font behind the frame-rate overlay and the menu: found through
// fontconfig, able to write Japanese, drawn into the game's bottom-up
// pictures on a transparent background.
#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/PlatformDialogs.h"
#include "platform/headless/HeadlessServices.h"

namespace {

constexpr int kW = 160, kH = 144;
// The top byte is zero, as in the text colours, so whole 32-bit values can be compared below.
constexpr std::uint32_t kBackground = 0x00203040;

std::vector<std::uint32_t> Picture() { return std::vector<std::uint32_t>(kW * kH, kBackground); }
// Row y of the picture as seen on screen (0 = top).
const std::uint32_t* Row(const std::vector<std::uint32_t>& p, int y) { return p.data() + (kH - 1 - y) * kW; }

TEST(SdlFonts, AJapaneseFaceStandsInForTheWindowsOne) {
    FontFile file;
    // The lookup decides what the rest may expect: if it fails, Open must fail too, and the test
    // is skipped.
    if (!FindJapaneseFont("MS UI Gothic", true, file)) {
        // Where the system has none, there is no font at all.
        EXPECT_EQ(TtfFont::Open("MS UI Gothic", 16, true), nullptr);
        GTEST_SKIP() << "no Japanese font installed";
    }
    EXPECT_TRUE(std::filesystem::exists(file.path)) << file.path;
    FontFile plain;
    // The system is known to have a Japanese face by now, so a lookup without a name has to find
    // one as well.
    ASSERT_TRUE(FindJapaneseFont("", false, plain));
    const auto font = TtfFont::Open("MS UI Gothic", 16, true);
    ASSERT_NE(font, nullptr);
    // The size passed to Open bounds the whole line: asked for 16, the font may use 14 to 16 rows,
    // no more.
    EXPECT_LE(font->LineHeight(), 16);
    EXPECT_GE(font->LineHeight(), 14);
    EXPECT_GT(font->Width("表示"), font->Width("60"));
    EXPECT_EQ(TtfFont::Open("MS UI Gothic", 0, true), nullptr);
}

TEST(SdlFonts, TextIsBlendedIntoTheTopOfABottomUpPicture) {
    SdlFonts fonts;
    const auto font = fonts.Open("MS UI Gothic", 16, true);
    if (font == nullptr) GTEST_SKIP() << "no Japanese font installed";
    std::vector<std::uint32_t> p = Picture();
    font->Draw(p.data(), kW, kH, 0, 0, "60", 0xFFFFFF);
    int white = 0, touched = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t v = Row(p, y)[x];
            if (v == kBackground) continue;
            ++touched;
            white += v == 0xFFFFFF;
            // Row counts from the top, so text drawn upside down or at the wrong end of the buffer
            // would land in rows 16 and up and be counted here.
            outside += y >= 16 || x >= 40;
        }
    EXPECT_GT(white, 10) << "the strokes' cores are the text colour";
    EXPECT_GT(touched, white) << "the edges are blended";
    EXPECT_EQ(outside, 0) << "only the cell at the top left";

    // Japanese text draws too; text reaching past the edges is clipped.
    std::vector<std::uint32_t> q = Picture();
    // Only 10 columns and 8 rows remain right of and below (150, 136), and the next call starts 8
    // pixels outside the top left. The vector holds exactly one picture, so drawing has to stop at
    // its edges.
    font->Draw(q.data(), kW, kH, 150, 136, "すでに起動しています。", 0xFF0000);
    font->Draw(q.data(), kW, kH, -8, -8, "表示", 0xFF0000);
    int red = 0;
    for (std::uint32_t v : q) red += v != kBackground;
    EXPECT_GT(red, 0);
    // A null picture and an empty string must simply return; there is no result to check.
    font->Draw(nullptr, kW, kH, 0, 0, "x", 0);
    font->Draw(q.data(), kW, kH, 0, 0, "", 0);
}

TEST(MessageBoxFallback, AnUnshownBoxGoesToStandardErrorAndAQuestionIsNo) {
    MessageBoxRequest ask;
    ask.text = "上書きしますか？";
    ask.caption = "a.rpl";
    ask.buttons = MessageButtons::YesNo;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReportOnStandardError(ask), MessageAnswer::No);
    MessageBoxRequest note;
    note.text = "すでに起動しています。";
    EXPECT_EQ(ReportOnStandardError(note), MessageAnswer::Ok);
    // The caption and a colon come before the text only where a caption was given; the second box
    // sets none, so its line starts with the text.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a.rpl: 上書きしますか？\nすでに起動しています。\n");

    HeadlessDialogs headless;
    // One answer is queued and the first Show uses it up. The second question then falls back to
    // No, and a box with only OK gives Ok without needing a queued answer.
    headless.Answer(MessageAnswer::Yes);
    EXPECT_EQ(headless.Show(ask), MessageAnswer::Yes);
    EXPECT_EQ(headless.Show(ask), MessageAnswer::No) << "no answer left: the safe one";
    EXPECT_EQ(headless.Show(note), MessageAnswer::Ok);
    // Boxes are recorded whether or not an answer was queued for them.
    EXPECT_EQ(headless.Shown().size(), 3u);
}

}  // namespace
