#pragma once

#include <cstdint>

// Joysticks in the multimedia joystick API's terms: a fixed number of device
// slots, each of which may or may not hold an answering device; axes run
// 0..65535, buttons are a bit mask, and the point-of-view hat reads hundredths
// of a degree clockwise from up, or kPovCentred.
struct JoystickCaps {
    std::uint32_t xMin = 0, xMax = 65535;
    std::uint32_t yMin = 0, yMax = 65535;
    std::uint32_t axes = 0;
    std::uint32_t buttons = 0;
    bool hasPov = false;
};

struct JoystickPosition {
    static constexpr std::uint32_t kPovCentred = 65535;
    std::uint32_t x = 32767, y = 32767;
    std::uint32_t buttons = 0;  // bit i: button i down
    std::uint32_t pov = kPovCentred;
};

class JoystickDevices {
public:
    // Slots the game enumerates; devices plugged in later take a free slot.
    static constexpr std::uint32_t kSlots = 16;

    virtual ~JoystickDevices() = default;
    virtual std::uint32_t DeviceCount() = 0;
    // False when the slot holds no answering device. Asking a free slot looks
    // for a device that no slot holds yet, so a probe picks up new devices.
    virtual bool GetPosition(std::uint32_t index, JoystickPosition& out) = 0;
    virtual bool GetCaps(std::uint32_t index, JoystickCaps& out) = 0;
};
