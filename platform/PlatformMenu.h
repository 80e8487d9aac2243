#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A window menu as the game describes it: pop-ups on a bar, each a list of
// items that send their command id. Texts are UTF-8 in the Windows resource
// form: '&' marks the mnemonic letter ("&&" is a plain '&'), and a tab
// separates the item's text from the key shown at its right.
struct MenuItem {
    static constexpr std::uint32_t kSeparator = 0;
    std::uint32_t command = kSeparator;
    std::string text;
    bool IsSeparator() const { return command == kSeparator; }
};

struct MenuPopup {
    std::string title;
    std::vector<MenuItem> items;
};

using MenuBar = std::vector<MenuPopup>;

// A menu text as it is shown: the label without its '&' marks, and the key
// text after the tab. (The menu is worked with the mouse; the mnemonic
// letters stay visible in their parentheses.)
struct MenuLabel {
    std::string text;
    std::string shortcut;
};

MenuLabel ParseMenuText(std::string_view text);
