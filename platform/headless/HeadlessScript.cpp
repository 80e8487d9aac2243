/*
 * Keeps a plan of window messages and key holds and answers for the current frame. Messages are
 * used up one by one by TakeDue, while holds stay listed and the key state is rebuilt from them on
 * each query.
 */
#include "platform/headless/HeadlessScript.h"

#include <cstring>
#include <limits>
#include <utility>

void HeadlessScript::PostAt(std::uint64_t frame, WindowMessage message) {
    messages_.emplace(frame, std::move(message));
}

void HeadlessScript::HoldKey(std::uint32_t virtualKey, std::uint64_t frame, std::uint64_t frames) {
    if (virtualKey >= VirtualKey::kCount || frames == 0) {
        return;
    }
    // `until` is exclusive: 3 frames from frame 10 cover 10, 11 and 12. The sum is capped because
    // wrapping round would end a very long hold before it began.
    const std::uint64_t until = frames > std::numeric_limits<std::uint64_t>::max() - frame
                                    ? std::numeric_limits<std::uint64_t>::max()
                                    : frame + frames;
    holds_.push_back({virtualKey, frame, until});
}

void HeadlessScript::StateAt(std::uint64_t frame, std::uint8_t (&state)[VirtualKey::kCount]) const {
    std::memset(state, 0, sizeof state);
    for (const Hold& h : holds_) {
        if (frame >= h.from && frame < h.until) {
            state[h.key] = 0x80;
        }
    }
    VirtualKey::AddGenericModifiers(state);
}

// The key indexes the array directly, so it must be below VirtualKey::kCount.
bool HeadlessScript::HeldAt(std::uint32_t virtualKey, std::uint64_t frame) const {
    std::uint8_t state[VirtualKey::kCount];
    StateAt(frame, state);
    return (state[virtualKey] & 0x80) != 0;
}

void HeadlessScript::PressKey(std::uint32_t virtualKey, std::uint64_t frame, std::uint64_t frames) {
    if (virtualKey >= VirtualKey::kCount) {
        return;
    }
    // The hold comes first so that the modifier checks below see it. They see only holds scripted
    // so far, so Alt must be held before the key it goes with is pressed.
    HoldKey(virtualKey, frame, frames);
    const std::uint32_t code = VirtualKey::Generic(virtualKey);
    const bool alt = HeldAt(VirtualKey::Menu, frame);
    const bool ctrl = HeldAt(VirtualKey::Control, frame);
    WindowMessage m;
    // Alt without Ctrl makes a SysKeyDown, Ctrl+Alt a plain KeyDown, and F10 a SysKeyDown whatever
    // is held.
    m.type = (alt && !ctrl) || code == VirtualKey::F10 ? WindowMessageType::SysKeyDown
                                                       : WindowMessageType::KeyDown;
    m.virtualKey = code;
    PostAt(frame, std::move(m));
}

bool HeadlessScript::TakeDue(WindowMessage& out) {
    const auto first = messages_.begin();
    // Messages from frames already passed still count as due. One is taken per call, so a caller
    // repeats until false to empty the frame.
    if (first == messages_.end() || first->first > frame_) {
        return false;
    }
    out = std::move(first->second);
    messages_.erase(first);
    return true;
}

void HeadlessScript::KeysNow(std::uint8_t (&state)[VirtualKey::kCount]) const {
    StateAt(frame_, state);
}
