/*
 * Fills in the version message box from the shared title constants and leaves showing it to the
 * caller.
 */
#include "resources/VersionDialog.h"

#include "resources/GameTitle.h"

MessageBoxRequest VersionDialog() {
    MessageBoxRequest r;
    r.caption = "バージョン情報";
    r.text = std::string(kGameTitle) + "\n" + kGameVersion + "\nC++20 / SDL2";
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::Ok;
    r.ownedByWindow = true;
    return r;
}
