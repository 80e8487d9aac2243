/*
 * Builds the window's menu bar as a table of three pop-ups, pairing each selectable item with its
 * MenuCommand id; some labels carry a key name after a tab.
 */
#include "resources/WindowMenu.h"

namespace {
const MenuItem kSeparator{MenuItem::kSeparator, {}};
}  // namespace

const MenuBar& WindowMenu() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid and later calls share one menu.
    static const MenuBar menu = {
        {"システム(&S)",
         {
             {kCommandBackToTitle, "タイトルへ戻る(&B)"},
             kSeparator,
             {kCommandScreenshot, "スクリーンショット(&S)\tF2"},
             {kCommandOpenReplayFolder, "リプレイフォルダを開く(&R)"},
             kSeparator,
             {kCommandExit, "終了(&X)\tEsc"},
         }},
        {"表示(&V)",
         {
             {kCommandFullscreen, "フルスクリーン(&f)\tF1"},
             kSeparator,
             {kCommandScale1, "x1(&1)"},
             {kCommandScale2, "x2(&2)"},
             {kCommandScale4, "x4(&4)\tF5"},
             {kCommandScale6, "x6(&6)"},
             {kCommandScale8, "x8(&8)"},
             kSeparator,
             {kCommandCentre, "画面中央へ"},
         }},
        {"ヘルプ(&H)",
         {
             {kCommandReadme, "readme.txtを表示(&H)"},
             {kCommandVersion, "バージョン情報(&A)"},
         }},
    };
    return menu;
}
