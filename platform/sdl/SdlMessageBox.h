#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelRect.h"
#include "platform/PlatformDialogs.h"
#include "platform/sdl/SdlFonts.h"

// A message box the game draws itself, in a window of its own, with the
// Japanese font of the menu bar: the system's boxes may have no font for the
// game's texts, and may wait where nobody can answer them. It is worked
// modally, as a Windows message box is: the call returns with the answer.
//
// Keys: Enter or Space presses the button with the focus (the first one at
// the start), Escape and the close box give the safe answer (OK, or No for a
// question), Y and N answer a question, the arrow keys and Tab move the
// focus. A click on a button presses it.
class SdlMessageBox {
public:
    static constexpr int kLineHeight = 15;  // the menu bar's
    // What Windows calls a box that was given no caption.
    static constexpr const char* kDefaultCaption = "エラー";
    static constexpr const char* kOkLabel = "OK";
    static constexpr const char* kYesLabel = "はい(Y)";
    static constexpr const char* kNoLabel = "いいえ(N)";

    // Where everything of a box lies, in its window's coordinates. Where the
    // window gets no frame from a window manager, the box draws its own: a
    // caption strip at the top and a line around.
    struct Layout {
        int width = 0, height = 0;
        int captionHeight = 0;             // 0 when the frame shows the caption
        PixelRect icon{};                  // zero-sized without an icon
        int textX = 0, textY = 0;          // the first line's top-left
        std::vector<std::string> lines;    // the text, line by line
        int stripY = 0;                    // top of the button strip
        std::vector<PixelRect> buttons;    // in the order of Answers()
    };
    static Layout Lay(const MessageBoxRequest& request, const TtfFont& font, bool ownFrame);
    // The buttons' answers, in their order.
    static std::vector<MessageAnswer> Answers(MessageButtons buttons);
    static std::string Caption(const MessageBoxRequest& request);

    struct Hooks {
        std::function<void()> repaintOwner;       // draws the owner window again
        std::function<void(SDL_Event&)> forward;  // an event that is not the box's
    };
    // Shows the box, centred over `owner` when one is given (else on the
    // primary display), and waits for the answer. Nothing when its window
    // cannot be made.
    static std::optional<MessageAnswer> Run(const MessageBoxRequest& request, const TtfFont& font,
                                            SDL_Window* owner, const Hooks& hooks);
};
