#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/PixelRect.h"
#include "platform/PlatformMenu.h"

// Where the parts of a menu bar and its pop-ups go, in window pixels. The
// bar wraps its titles onto further rows when the window is too narrow for
// one, as a Windows menu bar does, so its height depends on the width.
class MenuLayout {
public:
    // Text extents come from the font that will draw them.
    using Measure = std::function<int(std::string_view utf8)>;

    static constexpr int kTitlePadding = 7;    // left and right of a title
    static constexpr int kRowPadding = 5;      // above and below the text of a row
    static constexpr int kItemPadding = 4;     // above and below an item's text
    static constexpr int kSeparatorHeight = 9;
    static constexpr int kPopupBorder = 3;     // frame and inner margin
    static constexpr int kTextLeft = 28;       // the check-mark gutter
    static constexpr int kShortcutGap = 24;
    static constexpr int kTextRight = 20;

    MenuLayout(const MenuBar& menu, Measure measure, int lineHeight);

    // The bar for a window this wide: title rectangles (one per pop-up) and
    // the bar's total height. An empty menu has no bar.
    struct Bar {
        std::vector<PixelRect> titles;
        int height = 0;
    };
    Bar LayBar(int windowWidth) const;

    // A pop-up: its size, each item's rectangle within it, and the x at which
    // shortcut texts start.
    struct Popup {
        int width = 0, height = 0;
        std::vector<PixelRect> items;
        int shortcutX = 0;
    };
    Popup LayPopup(std::size_t index) const;

    int LineHeight() const { return lineHeight_; }
    int RowHeight() const { return lineHeight_ + 2 * kRowPadding; }
    int ItemHeight() const { return lineHeight_ + 2 * kItemPadding; }

    // The title under a point of the bar, or -1.
    static int TitleAt(const Bar& bar, int x, int y);
    // The item under a point of the pop-up, or -1 (separators included).
    static int ItemAt(const Popup& popup, int x, int y);

private:
    const MenuBar& menu_;
    Measure measure_;
    int lineHeight_;
};
