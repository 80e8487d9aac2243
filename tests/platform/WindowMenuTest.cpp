// The window menu as data and as laid out on the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MenuLayout.h"
#include "platform/PlatformMenu.h"
#include "platform/PlatformShell.h"
#include "resources/WindowMenu.h"

namespace {

// The table lists the popups one after another, and the order within each popup counts.
TEST(WindowMenu, HasThreePopupsWithEveryItemAndCommandId) {
    const MenuBar& menu = WindowMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].title, "システム(&S)");
    EXPECT_EQ(menu[1].title, "表示(&V)");
    EXPECT_EQ(menu[2].title, "ヘルプ(&H)");
    struct Row {
        std::size_t popup;
        std::uint32_t id;  // 0: a separator
        const char* text;
    };
    const Row rows[] = {
        {0, 40000, "タイトルへ戻る(&B)"}, {0, 0, ""}, {0, 40001, "スクリーンショット(&S)\tF2"},
        {0, 40002, "リプレイフォルダを開く(&R)"}, {0, 0, ""}, {0, 40003, "終了(&X)\tEsc"},
        {1, 40009, "フルスクリーン(&f)\tF1"}, {1, 0, ""}, {1, 40010, "x1(&1)"}, {1, 40011, "x2(&2)"},
        {1, 40012, "x4(&4)\tF5"}, {1, 40013, "x6(&6)"}, {1, 40014, "x8(&8)"}, {1, 0, ""},
        {1, 40018, "画面中央へ"}, {2, 40020, "readme.txtを表示(&H)"}, {2, 40021, "バージョン情報(&A)"},
    };
    // For each popup, the index of the next item not yet compared.
    std::vector<std::size_t> next(3, 0);
    for (const Row& r : rows) {
        // Stops the test before the index below could run past a popup that is too short.
        ASSERT_LT(next[r.popup], menu[r.popup].items.size());
        const MenuItem& item = menu[r.popup].items[next[r.popup]++];
        EXPECT_EQ(item.command, r.id) << r.text;
        EXPECT_EQ(item.IsSeparator(), r.id == 0);
        if (r.id != 0) {
            EXPECT_EQ(item.text, r.text);
        }
    }
    // Catches items the table does not know: the popups must hold exactly 6, 9 and 2, separators
    // included.
    for (std::size_t p = 0; p < 3; ++p) EXPECT_EQ(next[p], menu[p].items.size());
}

TEST(MenuText, MarksAreDroppedAndTheKeyIsSplitOff) {
    struct Case {
        const char* text;
        const char* label;
        const char* shortcut;
    };
    // A single & goes but its letter stays, && becomes one &, and a & with nothing after it is
    // kept. Text after the tab is the shortcut, which is empty when there is no tab.
    const Case cases[] = {
        {"終了(&X)\tEsc", "終了(X)", "Esc"},
        {"x4(&4)\tF5", "x4(4)", "F5"},
        {"画面中央へ", "画面中央へ", ""},
        {"Fish && Chips", "Fish & Chips", ""},
        {"trailing&", "trailing&", ""},
        {"&表示", "表示", ""},
    };
    for (const Case& c : cases) {
        const MenuLabel l = ParseMenuText(c.text);
        EXPECT_EQ(l.text, c.label);
        EXPECT_EQ(l.shortcut, c.shortcut);
    }
}

// Every character 10 pixels wide, a byte of UTF-8 text being 1/3 of a
// Japanese character or one ASCII character.
int Width(std::string_view s) {
    int w = 0;
    // Counts ASCII and UTF-8 lead bytes and skips continuation bytes, so a three-byte character
    // adds 10 + 0 + 0. The unsigned type matters: as negative signed values, all bytes above 0x7F
    // would pass the first comparison and add 10.
    for (unsigned char c : s) w += c < 0x80 ? 10 : (c >= 0xC0 ? 10 : 0);
    return w;
}

TEST(MenuBarLayout, TitlesWrapOntoMoreRowsInANarrowWindow) {
    const MenuLayout layout(WindowMenu(), Width, 15);
    const int row = 15 + 2 * MenuLayout::kRowPadding;
    // "システム(S)" 7 characters, "表示(V)" 5, "ヘルプ(H)" 6.
    const int w0 = 70 + 14, w1 = 50 + 14, w2 = 60 + 14;
    // The titles need 84 + 64 + 74 = 222 pixels, so 640 holds them in one row.
    const MenuLayout::Bar wide = layout.LayBar(640);
    EXPECT_EQ(wide.height, row);
    ASSERT_EQ(wide.titles.size(), 3u);
    EXPECT_EQ(wide.titles[0], (PixelRect{0, 0, w0, row}));
    EXPECT_EQ(wide.titles[1], (PixelRect{w0, 0, w1, row}));
    EXPECT_EQ(wide.titles[2], (PixelRect{w0 + w1, 0, w2, row}));
    // The first two titles take 148 of the 160 pixels; the third would reach 222 and moves to the
    // start of a second row.
    const MenuLayout::Bar narrow = layout.LayBar(160);
    EXPECT_EQ(narrow.height, 2 * row);
    EXPECT_EQ(narrow.titles[2], (PixelRect{0, row, w2, row}));
    // A title wider than the window still gets a row of its own.
    EXPECT_EQ(layout.LayBar(10).height, 3 * row);
    // x is 85, just inside the second title, which begins at 84.
    EXPECT_EQ(MenuLayout::TitleAt(wide, w0 + 1, 3), 1);
    // x is 227, past the last title at 222 but still on the bar, so it hits nothing.
    EXPECT_EQ(MenuLayout::TitleAt(wide, w0 + w1 + w2 + 5, 3), -1);
    EXPECT_EQ(MenuLayout::TitleAt(wide, 5, row), -1) << "below the bar";
    MenuBar none;
    // An empty menu takes no height at all, not one blank row.
    EXPECT_EQ(MenuLayout(none, Width, 15).LayBar(640).height, 0);
}

TEST(MenuBarLayout, APopupStacksItemsAndSeparatorsWithTheKeysInAColumn) {
    const MenuLayout layout(WindowMenu(), Width, 15);
    const MenuLayout::Popup p = layout.LayPopup(0);
    ASSERT_EQ(p.items.size(), 6u);
    const int item = 15 + 2 * MenuLayout::kItemPadding;
    // Follows the expected top edge of each item, starting below the border.
    int y = MenuLayout::kPopupBorder;
    for (std::size_t i = 0; i < 6; ++i) {
        const int h = WindowMenu()[0].items[i].IsSeparator() ? MenuLayout::kSeparatorHeight : item;
        EXPECT_EQ(p.items[i].y, y);
        EXPECT_EQ(p.items[i].height, h);
        y += h;
    }
    EXPECT_EQ(p.height, y + MenuLayout::kPopupBorder);
    // The widest label: "リプレイフォルダを開く(R)", 14 characters; keys "Esc".
    const int inner = MenuLayout::kTextLeft + 140 + MenuLayout::kShortcutGap + 30 + MenuLayout::kTextRight;
    EXPECT_EQ(p.width, inner + 2 * MenuLayout::kPopupBorder);
    // The shortcut column starts after the widest label, 14 characters of 10 pixels, so shortcuts
    // line up whatever their own label's width.
    EXPECT_EQ(p.shortcutX, MenuLayout::kPopupBorder + MenuLayout::kTextLeft + 140 + MenuLayout::kShortcutGap);
    // Separators count in the index: item 2 is the one after the first separator, matching its
    // place in the menu's data.
    EXPECT_EQ(MenuLayout::ItemAt(p, 10, p.items[2].y + 1), 2);
    // y 0 lies above the first item, which starts at kPopupBorder.
    EXPECT_EQ(MenuLayout::ItemAt(p, 10, 0), -1);
    // There are three popups, so index 9 is out of range and gives an empty layout.
    EXPECT_EQ(layout.LayPopup(9).items.size(), 0u);
}

TEST(FileUrl, PathsArePercentEncodedBytewise) {
    EXPECT_EQ(FileUrlFromPath("/home/a/game/replay"), "file:///home/a/game/replay");
    // ü is the two UTF-8 bytes C3 BC, and each is encoded by itself. The % must become %25, or a
    // reader would take it for the start of an escape.
    EXPECT_EQ(FileUrlFromPath("/g a/ü#?%.txt"), "file:///g%20a/%C3%BC%23%3F%25.txt");
    EXPECT_EQ(FileUrlFromPath("/x;rm -rf ~"), "file:///x%3Brm%20-rf%20~");
    // A file URL needs an absolute path, so a relative one gives an empty result and is not
    // resolved against the current folder.
    EXPECT_EQ(FileUrlFromPath("relative/readme.txt"), "");
    EXPECT_EQ(FileUrlFromPath(""), "");
}

}  // namespace
