// A virtual SDL joystick read through the platform and the game's joystick
// list, in the multimedia joystick API's terms.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/JoystickList.h"
#include "engine/input/PadCode.h"
#include "platform/Platform.h"
#include "platform/SdlPlatform.h"

namespace {

class SdlJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        // Only the virtual device: no scanning of the machine's own.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        SDL_SetHint("SDL_JOYSTICK_DISABLE_UDEV", "1");
        ASSERT_TRUE(StartSdlPlatform()) << SDL_GetError();
        devices_ = &Platform::Current()->Joysticks();
    }
    void TearDown() override {
        if (handle_ != nullptr) SDL_JoystickClose(handle_);
        ShutdownSdlPlatform();
    }

    // Plugs a pad with two axes, eight buttons and a hat; keeps a handle of
    // our own to move it with.
    void Plug() {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 1);
        ASSERT_GE(device, 0) << SDL_GetError();
        handle_ = SDL_JoystickOpen(device);
        ASSERT_NE(handle_, nullptr) << SDL_GetError();
        deviceIndex_ = device;
    }
    void Unplug() {
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex_), 0) << SDL_GetError();
    }

    JoystickDevices* devices_ = nullptr;
    SDL_Joystick* handle_ = nullptr;
    int deviceIndex_ = -1;
};

TEST_F(SdlJoystick, AxesButtonsAndHatReadInJoystickApiTerms) {
    JoystickPosition p;
    EXPECT_EQ(devices_->DeviceCount(), JoystickDevices::kSlots);
    EXPECT_FALSE(devices_->GetPosition(0, p)) << "nothing plugged yet";
    Plug();

    JoystickCaps caps;
    ASSERT_TRUE(devices_->GetCaps(0, caps));
    EXPECT_EQ(caps.xMin, 0u);
    EXPECT_EQ(caps.xMax, 65535u);
    EXPECT_EQ(caps.yMax, 65535u);
    EXPECT_TRUE(caps.hasPov);
    EXPECT_EQ(caps.buttons, 8u);

    struct Case {
        Sint16 x, y;
        Uint8 hat;
        std::uint32_t wantX, wantY, wantPov;
    };
    const Case cases[] = {
        {-32768, 32767, SDL_HAT_CENTERED, 0, 65535, JoystickPosition::kPovCentred},
        {0, 0, SDL_HAT_UP, 32768, 32768, 0},
        {32767, -32768, SDL_HAT_RIGHTUP, 65535, 0, 4500},
        {0, 0, SDL_HAT_RIGHTDOWN, 32768, 32768, 13500},
        {0, 0, SDL_HAT_LEFT, 32768, 32768, 27000},
        {0, 0, SDL_HAT_LEFTUP, 32768, 32768, 31500},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(handle_, 0, c.x);
        SDL_JoystickSetVirtualAxis(handle_, 1, c.y);
        SDL_JoystickSetVirtualHat(handle_, 0, c.hat);
        ASSERT_TRUE(devices_->GetPosition(0, p));
        EXPECT_EQ(p.x, c.wantX);
        EXPECT_EQ(p.y, c.wantY);
        EXPECT_EQ(p.pov, c.wantPov);
    }
    SDL_JoystickSetVirtualButton(handle_, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(handle_, 5, SDL_PRESSED);
    ASSERT_TRUE(devices_->GetPosition(0, p));
    EXPECT_EQ(p.buttons, 0x21u);
    EXPECT_FALSE(devices_->GetPosition(1, p)) << "one device fills one slot";
}

TEST_F(SdlJoystick, GameCountersFollowTheDeviceAndAProbeFindsItAgain) {
    Plug();
    JoystickList list;
    list.Enumerate();
    ASSERT_EQ(list.Size(), JoystickDevices::kSlots);
    EXPECT_EQ(list[0].present, 1);
    EXPECT_EQ(list[0].hasPov, 1);
    EXPECT_EQ(list[0].centreX, 32767u);
    EXPECT_EQ(list[1].present, 0);

    // Hat up-right and button 2 held for two frames.
    SDL_JoystickSetVirtualHat(handle_, 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(handle_, 2, SDL_PRESSED);
    list.Poll();
    list.Poll();
    EXPECT_EQ(list.Counter(0, PadCode::Up), 2u);
    EXPECT_EQ(list.Counter(0, PadCode::Right), 2u);
    EXPECT_EQ(list.Counter(0, PadCode::Left), 0u);
    EXPECT_EQ(list.Counter(0, 2), 2u);

    // Unplugged: the queries fail and the counters stay as they were.
    Unplug();
    list.Poll();
    EXPECT_EQ(list.Counter(0, 2), 2u);
    EXPECT_FALSE(ProbeJoystick(list, 0));

    // Plugged again: the next probe opens it in the same slot.
    Plug();
    EXPECT_TRUE(ProbeJoystick(list, 0));
    SDL_JoystickSetVirtualAxis(handle_, 0, -32768);
    list.Poll();
    EXPECT_EQ(list.Counter(0, PadCode::Left), 1u);
    EXPECT_EQ(list.Counter(0, 2), 0u);
}

}  // namespace
