/*
 * Reads joysticks through SDL by slot number and translates their state into the ranges of the
 * joystick API. GetPosition and GetCaps both go through Slot, which refreshes SDL, frees the slot
 * of an unplugged device and tries to fill an empty one. A device may thus change slots after
 * being plugged in again, and either query can open it.
 */
#include "platform/sdl/SdlJoysticks.h"

namespace {
struct HatAngle {
    Uint8 hat;
    std::uint32_t hundredths;
};
// Angles run clockwise from up in hundredths of a degree, so right is 9000. The centred hat is not
// listed and falls through to kPovCentred.
constexpr HatAngle kHatAngles[] = {
    {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},
    {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500},
    {SDL_HAT_LEFT, 27000},   {SDL_HAT_LEFTUP, 31500},
};
constexpr int kMaxButtons = 32;
}  // namespace

std::uint32_t SdlJoysticks::AxisValue(Sint16 axis) {
    // Moves -32768..32767 to 0..65535, with the rest position 0 at 32768. The sum is done in int,
    // as it would not fit a Sint16.
    return static_cast<std::uint32_t>(static_cast<int>(axis) + 32768);
}

std::uint32_t SdlJoysticks::PovValue(Uint8 hat) {
    for (const HatAngle& a : kHatAngles) {
        if (a.hat == hat) {
            return a.hundredths;
        }
    }
    return JoystickPosition::kPovCentred;
}

void SdlJoysticks::CloseAll() {
    for (SDL_Joystick*& joystick : slots_) {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
        }
    }
}

bool SdlJoysticks::HeldByAnySlot(SDL_JoystickID id) const {
    for (SDL_Joystick* joystick : slots_) {
        if (joystick != nullptr && SDL_JoystickInstanceID(joystick) == id) {
            return true;
        }
    }
    return false;
}

SDL_Joystick* SdlJoysticks::Slot(std::uint32_t index) {
    if (index >= kSlots || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
        return nullptr;
    }
    // Brings axes, buttons and the device list up to date.
    SDL_JoystickUpdate();
    SDL_Joystick*& joystick = slots_[index];
    // An unplugged device is closed first, so that the same query can give the slot to another
    // one.
    if (joystick != nullptr && !SDL_JoystickGetAttached(joystick)) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    if (joystick == nullptr) {
        const int count = SDL_NumJoysticks();
        for (int device = 0; device < count; ++device) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
            // Compares instance IDs because device indices shift as joysticks come and go. A
            // negative ID means that SDL could not name the device. If opening fails, the slot
            // stays empty and a later query tries again.
            if (id >= 0 && !HeldByAnySlot(id)) {
                joystick = SDL_JoystickOpen(device);
                break;
            }
        }
    }
    return joystick;
}

bool SdlJoysticks::GetPosition(std::uint32_t index, JoystickPosition& out) {
    SDL_Joystick* joystick = Slot(index);
    if (joystick == nullptr) {
        return false;
    }
    // Filled locally, so out is untouched on failure; an axis or hat the device lacks keeps its
    // default.
    JoystickPosition p;
    if (SDL_JoystickNumAxes(joystick) > 0) {
        p.x = AxisValue(SDL_JoystickGetAxis(joystick, 0));
    }
    if (SDL_JoystickNumAxes(joystick) > 1) {
        p.y = AxisValue(SDL_JoystickGetAxis(joystick, 1));
    }
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < buttons && b < kMaxButtons; ++b) {
        if (SDL_JoystickGetButton(joystick, b) != 0) {
            p.buttons |= 1u << b;
        }
    }
    if (SDL_JoystickNumHats(joystick) > 0) {
        p.pov = PovValue(SDL_JoystickGetHat(joystick, 0));
    }
    out = p;
    return true;
}

bool SdlJoysticks::GetCaps(std::uint32_t index, JoystickCaps& out) {
    SDL_Joystick* joystick = Slot(index);
    if (joystick == nullptr) {
        return false;
    }
    JoystickCaps caps;
    const int axes = SDL_JoystickNumAxes(joystick);
    const int buttons = SDL_JoystickNumButtons(joystick);
    caps.axes = axes > 0 ? static_cast<std::uint32_t>(axes) : 0;
    // SDL reports errors as negative counts, which become 0 here. The upper limit matches the 32
    // button bits that GetPosition fills.
    caps.buttons = buttons > 0 ? static_cast<std::uint32_t>(buttons < kMaxButtons ? buttons : kMaxButtons) : 0;
    caps.hasPov = SDL_JoystickNumHats(joystick) > 0;
    out = caps;
    return true;
}
