#pragma once

#include <SDL.h>

#include <array>

#include "platform/JoystickDevices.h"

// SDL joysticks in fixed slots. A slot holds an open device until it is
// unplugged; a query on a free slot opens the first device no slot holds.
class SdlJoysticks final : public JoystickDevices {
public:
    SdlJoysticks() = default;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;
    ~SdlJoysticks() override { CloseAll(); }

    std::uint32_t DeviceCount() override { return kSlots; }
    bool GetPosition(std::uint32_t index, JoystickPosition& out) override;
    bool GetCaps(std::uint32_t index, JoystickCaps& out) override;

    void CloseAll();

    // How SDL's values read in the joystick API's terms.
    static std::uint32_t AxisValue(Sint16 axis);
    static std::uint32_t PovValue(Uint8 hat);

private:
    SDL_Joystick* Slot(std::uint32_t index);
    bool HeldByAnySlot(SDL_JoystickID id) const;

    std::array<SDL_Joystick*, kSlots> slots_{};
};
