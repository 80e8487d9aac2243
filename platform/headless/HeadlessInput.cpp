/*
 * Plays scripted keys and joystick changes back by the script's frame number. A keyboard read
 * returns the current frame's keys and then advances the script, while joystick queries leave the
 * frame alone and first apply the changes that are due. A joystick query made after the keyboard
 * read therefore sees the next frame.
 */
#include "platform/headless/HeadlessInput.h"

#include <algorithm>

void HeadlessKeyboard::Read(std::uint8_t (&state)[VirtualKey::kCount]) {
    // Copying before advancing matters: the other way round, the keys of the first frame would
    // never be read.
    script_.KeysNow(state);
    script_.AdvanceFrame();
}

void HeadlessJoysticks::Schedule(Change change) {
    if (change.index >= kSlots) {
        return;
    }
    // upper_bound places a change after those already queued for its frame, so a plug and then a
    // move scheduled for frame 5 are applied in that order.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), change.frame,
                                     [](std::uint64_t f, const Change& c) { return f < c.frame; });
    pending_.insert(at, change);
}

void HeadlessJoysticks::PlugAt(std::uint64_t frame, std::uint32_t index, const JoystickCaps& caps) {
    Schedule({frame, index, Change::Kind::Plug, caps, {}});
}

void HeadlessJoysticks::UnplugAt(std::uint64_t frame, std::uint32_t index) {
    Schedule({frame, index, Change::Kind::Unplug, {}, {}});
}

void HeadlessJoysticks::SetPositionAt(std::uint64_t frame, std::uint32_t index,
                                      const JoystickPosition& position) {
    Schedule({frame, index, Change::Kind::Move, {}, position});
}

void HeadlessJoysticks::ApplyDue() {
    auto it = pending_.begin();
    for (; it != pending_.end() && it->frame <= script_.Frame(); ++it) {
        std::optional<Device>& slot = slots_[it->index];
        switch (it->kind) {
            case Change::Kind::Plug:
                slot = Device{it->caps, {}};
                break;
            case Change::Kind::Unplug:
                slot.reset();
                break;
            case Change::Kind::Move:
                // A move for an empty slot is dropped, not saved for a later plug.
                if (slot) {
                    slot->position = it->position;
                }
                break;
        }
    }
    // The queue is sorted, so the loop stopped at the first future change and everything before it
    // is done.
    pending_.erase(pending_.begin(), it);
}

bool HeadlessJoysticks::GetPosition(std::uint32_t index, JoystickPosition& out) {
    ApplyDue();
    if (index >= kSlots || !slots_[index]) {
        return false;
    }
    out = slots_[index]->position;
    return true;
}

bool HeadlessJoysticks::GetCaps(std::uint32_t index, JoystickCaps& out) {
    ApplyDue();
    if (index >= kSlots || !slots_[index]) {
        return false;
    }
    out = slots_[index]->caps;
    return true;
}
