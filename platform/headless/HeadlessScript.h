#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/VirtualKey.h"
#include "platform/WindowMessage.h"

// What happens to a headless run, frame by frame. A frame is one read of the
// keyboard, which the game does once per frame: messages scripted for frame n
// arrive in the message pump before the n-th read (counting from 0), and
// keys scripted for frame n are down in that read. While the window is
// inactive the game reads nothing, so then every idle poll of the message
// queue counts as a frame instead; a script can thus wake the window again.
class HeadlessScript {
public:
    std::uint64_t Frame() const { return frame_; }
    void AdvanceFrame() { ++frame_; }

    // Delivers a message in the pump of that frame (in the order posted).
    void PostAt(std::uint64_t frame, WindowMessage message);
    // Holds a key for `frames` reads from `frame` on.
    void HoldKey(std::uint32_t virtualKey, std::uint64_t frame, std::uint64_t frames);
    // A key press as the keyboard makes it: held, plus its key message (a
    // system key while Alt is held at that frame, as for Alt+Enter).
    void PressKey(std::uint32_t virtualKey, std::uint64_t frame, std::uint64_t frames = 1);

    // The next message due by the current frame, if any.
    bool TakeDue(WindowMessage& out);
    // The keyboard as scripted for the current frame.
    void KeysNow(std::uint8_t (&state)[VirtualKey::kCount]) const;

private:
    struct Hold {
        std::uint32_t key;
        std::uint64_t from, until;  // [from, until)
    };
    void StateAt(std::uint64_t frame, std::uint8_t (&state)[VirtualKey::kCount]) const;
    bool HeldAt(std::uint32_t virtualKey, std::uint64_t frame) const;

    std::uint64_t frame_ = 0;
    std::multimap<std::uint64_t, WindowMessage> messages_;  // equal frames keep posting order
    std::vector<Hold> holds_;
};
