#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/JoystickDevices.h"
#include "platform/KeyboardDevice.h"
#include "platform/headless/HeadlessScript.h"

// The keyboard of a headless run: the script's keys; each read is a frame.
class HeadlessKeyboard final : public KeyboardDevice {
public:
    explicit HeadlessKeyboard(HeadlessScript& script) : script_(script) {}
    void Read(std::uint8_t (&state)[VirtualKey::kCount]) override;

private:
    HeadlessScript& script_;
};

// Scripted joysticks in the fixed slots. Changes take effect from their frame
// on; a slot without a plugged device does not answer.
class HeadlessJoysticks final : public JoystickDevices {
public:
    explicit HeadlessJoysticks(const HeadlessScript& script) : script_(script) {}

    void PlugAt(std::uint64_t frame, std::uint32_t index, const JoystickCaps& caps);
    void UnplugAt(std::uint64_t frame, std::uint32_t index);
    void SetPositionAt(std::uint64_t frame, std::uint32_t index, const JoystickPosition& position);

    std::uint32_t DeviceCount() override { return kSlots; }
    bool GetPosition(std::uint32_t index, JoystickPosition& out) override;
    bool GetCaps(std::uint32_t index, JoystickCaps& out) override;

private:
    struct Device {
        JoystickCaps caps;
        JoystickPosition position;
    };
    struct Change {
        std::uint64_t frame;
        std::uint32_t index;
        enum class Kind { Plug, Unplug, Move } kind;
        JoystickCaps caps;
        JoystickPosition position;
    };
    void Schedule(Change change);
    void ApplyDue();

    const HeadlessScript& script_;
    std::vector<Change> pending_;  // sorted by frame, stable
    std::optional<Device> slots_[kSlots];
};
