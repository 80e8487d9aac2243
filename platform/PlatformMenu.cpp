/*
 * Splits a menu text at its first tab, then strips the marks from the label part alone:
 * "&Open\tCtrl+O" gives "Open" and "Ctrl+O".
 */
#include "platform/PlatformMenu.h"

MenuLabel ParseMenuText(std::string_view text) {
    MenuLabel label;
    const std::size_t tab = text.find('\t');
    if (tab != std::string_view::npos) {
        label.shortcut.assign(text.substr(tab + 1));
        text = text.substr(0, tab);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&x" shows x; "&&" shows one '&'; a trailing '&' shows itself.
        if (text[i] == '&' && i + 1 < text.size()) {
            // The character after the mark is copied unexamined, so the second '&' of a pair isn't
            // taken as a mark.
            ++i;
        }
        label.text.push_back(text[i]);
    }
    return label;
}
