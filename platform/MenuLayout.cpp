/*
 * Computes the rectangles of a menu bar and its pop-ups from measured text, and finds which one
 * lies under a point. Rectangles are stored in menu order, so the index a hit test returns is also
 * the index of the pop-up or item. The menu is held by reference and must outlive the layout.
 */
#include "platform/MenuLayout.h"

#include <algorithm>
#include <utility>

MenuLayout::MenuLayout(const MenuBar& menu, Measure measure, int lineHeight)
    : menu_(menu), measure_(std::move(measure)), lineHeight_(std::max(1, lineHeight)) {}

MenuLayout::Bar MenuLayout::LayBar(int windowWidth) const {
    Bar bar;
    if (menu_.empty()) {
        return bar;
    }
    const int row = RowHeight();
    int x = 0, y = 0;
    for (const MenuPopup& popup : menu_) {
        // At window width 100, texts of 40 and 50 give titles of 54 and 64; 118 does not fit, so
        // the second starts a new row.
        const int w = measure_(ParseMenuText(popup.title).text) + 2 * kTitlePadding;
        // A title that does not fit starts a new row, unless it is the row's first.
        if (x > 0 && x + w > windowWidth) {
            x = 0;
            y += row;
        }
        bar.titles.push_back({x, y, w, row});
        x += w;
    }
    bar.height = y + row;
    return bar;
}

MenuLayout::Popup MenuLayout::LayPopup(std::size_t index) const {
    Popup p;
    if (index >= menu_.size()) {
        return p;
    }
    // The widest text and shortcut must be known before any rectangle is made, hence two passes
    // over the items.
    int textWidth = 0, shortcutWidth = 0;
    for (const MenuItem& item : menu_[index].items) {
        if (item.IsSeparator()) {
            continue;
        }
        const MenuLabel label = ParseMenuText(item.text);
        textWidth = std::max(textWidth, measure_(label.text));
        if (!label.shortcut.empty()) {
            shortcutWidth = std::max(shortcutWidth, measure_(label.shortcut));
        }
    }
    // Text 80 and shortcut 40 give 28 + 80 + 24 + 40 + 20 = 192, a pop-up width of 198 and
    // shortcutX 135.
    const int inner = kTextLeft + textWidth + (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) +
                      kTextRight;
    int y = kPopupBorder;
    for (const MenuItem& item : menu_[index].items) {
        const int h = item.IsSeparator() ? kSeparatorHeight : ItemHeight();
        // Separators get a rectangle too, which keeps the indexes in step with the menu's items.
        p.items.push_back({kPopupBorder, y, inner, h});
        y += h;
    }
    p.width = inner + 2 * kPopupBorder;
    p.height = y + kPopupBorder;
    p.shortcutX = kPopupBorder + kTextLeft + textWidth + kShortcutGap;
    return p;
}

namespace {
bool Inside(const PixelRect& r, int x, int y) {
    // The right and bottom edges are excluded, so of two touching rectangles only one matches.
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}
int IndexAt(const std::vector<PixelRect>& rects, int x, int y) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (Inside(rects[i], x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
}  // namespace

int MenuLayout::TitleAt(const Bar& bar, int x, int y) { return IndexAt(bar.titles, x, y); }

int MenuLayout::ItemAt(const Popup& popup, int x, int y) { return IndexAt(popup.items, x, y); }
