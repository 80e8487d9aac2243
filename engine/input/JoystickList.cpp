/*
 * Keeps one joystick state per platform device slot. Enumerate sizes the list and probes each
 * slot, Poll feeds new positions to the slots a probe has marked present, and the counters are
 * then read by slot and pad code. The list index doubles as the device number given to the
 * platform, so the entries must stay in slot order.
 */
#include "engine/input/JoystickList.h"

#include "engine/core/Config.h"
#include "platform/Platform.h"

namespace {
JoystickDevices* Devices() {
    Platform* platform = Platform::Current();
    return platform != nullptr ? &platform->Joysticks() : nullptr;
}
}  // namespace

void JoystickList::Enumerate() {
    states_.clear();
    JoystickDevices* devices = Devices();
    if (devices == nullptr) {
        return;
    }
    // The states must exist before the probing, since ProbeJoystick refuses an index past the end.
    states_.resize(devices->DeviceCount());
    for (std::uint32_t i = 0; i < states_.size(); ++i) {
        ProbeJoystick(*this, i);
    }
}

void JoystickList::Poll() {
    JoystickDevices* devices = Devices();
    if (devices == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < states_.size(); ++i) {
        JoystickState& state = states_[i];
        JoystickPosition info;
        if (state.present != 0 && devices->GetPosition(i, info)) {
            state.Update(info);
        }
    }
}

std::uint32_t JoystickList::Counter(std::uint32_t index, std::uint32_t padCode) const {
    return index < states_.size() ? states_[index].Counter(padCode) : 0;
}

bool JoystickList::JustPressed(std::uint32_t index, std::uint32_t padCode) const {
    return index < states_.size() && states_[index].JustPressed(padCode);
}

bool ProbeJoystick(JoystickList& list, std::uint32_t index) {
    JoystickDevices* devices = Devices();
    JoystickPosition position;
    if (index >= list.Size() || devices == nullptr || !devices->GetPosition(index, position)) {
        return false;
    }
    JoystickState& state = list[index];
    state.present = 1;
    JoystickCaps caps;
    // A device without capabilities still counts as present and keeps the centres and hat flag its
    // state already had.
    if (devices->GetCaps(index, caps)) {
        state.centreX = (caps.xMax - caps.xMin) / 2;
        state.centreY = (caps.yMax - caps.yMin) / 2;
        state.hasPov = caps.hasPov ? 1 : 0;
    }
    return true;
}

void SelectFirstJoystick(JoystickList& list, Config& config) {
    for (std::uint32_t i = 0; i < list.Size(); ++i) {
        if (ProbeJoystick(list, i)) {
            // Stopping here makes the lowest answering slot win.
            config.padIndex = i;
            return;
        }
    }
}
