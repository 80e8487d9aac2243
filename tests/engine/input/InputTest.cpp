// Keyboard and joysticks down to the input byte, read through the headless
// platform as the frame update reads them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameState.h"
#include "engine/input/Input.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// KeyboardState is handed no platform; it finds whichever one exists at the time of Update. That
// is why the first Update runs before the HeadlessPlatform is constructed.
TEST(KeyboardState, CountsHeldFramesSaturatingAndReadsNothingWithoutAPlatform) {
    KeyboardState keyboard;
    keyboard.Update();
    EXPECT_EQ(keyboard.held['Z'], 0) << "no platform: every key up";

    HeadlessPlatform platform;
    // The arguments after the key are the first frame and the number of frames, so Z is down in
    // frames 0 to 2 and its count falls to 0 in the fourth update.
    platform.Script().HoldKey('Z', 0, 3);
    platform.Script().HoldKey(VirtualKey::RControl, 0, 300);
    std::vector<int> z;
    for (int frame = 0; frame < 5; ++frame) {
        keyboard.Update();
        z.push_back(keyboard.held['Z']);
    }
    EXPECT_EQ(z, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(keyboard.previous['Z'], 0);
    // Only the right-hand key was scripted, yet the generic code has counted the same five frames.
    EXPECT_EQ(keyboard.held[VirtualKey::Control], 5) << "the generic code counts too";
    // This brings the total to 300 updates, the whole scripted hold. The count stops at 255
    // instead of wrapping to 0, which would look like a release.
    for (int frame = 5; frame < 300; ++frame) keyboard.Update();
    EXPECT_EQ(keyboard.held[VirtualKey::RControl], 255);
    EXPECT_EQ(keyboard.previous[VirtualKey::RControl], 255);
    // The first frame after the hold: held drops to 0 at once while previous still carries the
    // last count, which is how a release can be told from a key that was up all along.
    keyboard.Update();
    EXPECT_EQ(keyboard.held[VirtualKey::RControl], 0);
    EXPECT_EQ(keyboard.previous[VirtualKey::RControl], 255);
    // Held takes any code and answers 0 for those past the table, so it is the one to use for
    // codes that come from a configuration; indexing held directly has no such check.
    EXPECT_EQ(keyboard.Held(256), 0);
    EXPECT_EQ(keyboard.Held(0xFFFFFFFFu), 0);
}

// A counter goes up when its bit is set in this update and was set in the one before, and
// otherwise returns to 0. Left, down for three updates, reads 0, 1, 2; the lone Button1 press at
// the end reads 0, the same as no press.
TEST(InputEx, APressReadsOneOnItsSecondFrame) {
    InputEx input;
    const std::uint8_t bytes[] = {InputBits::Left | InputBits::Button1, InputBits::Left | InputBits::Button1,
                                  InputBits::Left, 0, InputBits::Button1};
    std::vector<std::uint32_t> left, button1;
    for (std::uint8_t b : bytes) {
        input.Update(b);
        left.push_back(input.counters[InputCounter::Left]);
        button1.push_back(input.counters[InputCounter::Button1]);
    }
    EXPECT_EQ(left, (std::vector<std::uint32_t>{0, 1, 2, 0, 0}));
    EXPECT_EQ(button1, (std::vector<std::uint32_t>{0, 1, 0, 0, 0})) << "a one-frame press is never seen";
    EXPECT_EQ(input.current, InputBits::Button1);
    EXPECT_EQ(input.previous, 0);

    // Each bit drives its own counter, in the order left, up, right, down.
    InputEx each;
    for (int i = 0; i < 3; ++i) each.Update(InputBits::Up | InputBits::Down | InputBits::Button4);
    EXPECT_EQ(each.counters[InputCounter::Up], 2u);
    EXPECT_EQ(each.counters[InputCounter::Down], 2u);
    EXPECT_EQ(each.counters[InputCounter::Button4], 2u);
    EXPECT_EQ(each.counters[InputCounter::Left] + each.counters[InputCounter::Right], 0u);

    InputEx saturated;
    saturated.Update(InputBits::Button2);
    // The limit is written in directly because counting up to it would take over four billion
    // updates. The Update before it is needed too: it makes the bit count as already held, so the
    // next one would increment.
    saturated.counters[InputCounter::Button2] = 0xFFFFFFFFu;
    saturated.Update(InputBits::Button2);
    EXPECT_EQ(saturated.counters[InputCounter::Button2], 0xFFFFFFFFu);
}

JoystickPosition At(std::uint32_t x, std::uint32_t y, std::uint32_t pov = JoystickPosition::kPovCentred,
                    std::uint32_t buttons = 0) {
    JoystickPosition p;
    p.x = x;
    p.y = y;
    p.pov = pov;
    p.buttons = buttons;
    return p;
}

// With the centre at 32767, an axis has to be more than 16384 away to count: 16382 is 16385 away
// and reads left, 16383 is exactly 16384 away and does not. On the other side, 49152 counts and
// 49151 does not.
TEST(JoystickState, AxesAndHatMapToDirections) {
    struct Case {
        JoystickPosition p;
        bool left, up, right, down;
    };
    const Case cases[] = {
        {At(32767, 32767), false, false, false, false},
        {At(16382, 32767), true, false, false, false},   // just past the dead zone
        {At(16383, 32767), false, false, false, false},  // on its edge
        {At(65535, 0), false, true, true, false},
        {At(32767, 49152), false, false, false, true},
        {At(32767, 49151), false, false, false, false},
        {At(32767, 32767, 0), false, true, false, false},
        {At(32767, 32767, 4500), false, true, true, false},
        {At(32767, 32767, 13500), false, false, true, true},
        {At(32767, 32767, 22500), true, false, false, true},
        {At(32767, 32767, 31500), true, true, false, false},
        {At(32767, 32767, 9001), false, false, false, false},  // not one of the eight
        {At(0, 32767, 9000), true, false, true, false},        // stick and hat add up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " pov " << c.p.pov);
        // A fresh state for each case keeps the counters at 0 or 1; a shared one would go on
        // counting directions held from one case to the next.
        JoystickState s;
        s.centreX = s.centreY = 32767;
        s.hasPov = 1;
        s.Update(c.p);
        EXPECT_EQ(s.Counter(PadCode::Left), c.left ? 1u : 0u);
        EXPECT_EQ(s.Counter(PadCode::Up), c.up ? 1u : 0u);
        EXPECT_EQ(s.Counter(PadCode::Right), c.right ? 1u : 0u);
        EXPECT_EQ(s.Counter(PadCode::Down), c.down ? 1u : 0u);
    }
    // Without a hat the hat's value is ignored.
    JoystickState noHat;
    // Both axes sit on the default centre of 32768, so the hat value 0, which means up when a hat
    // is present, is the only thing that could produce a direction.
    noHat.Update(At(32768, 32768, 0));
    EXPECT_EQ(noHat.Counter(PadCode::Up), 0u);
}

TEST(JoystickState, ButtonsCountAndCodesOutsideTheSetAreNoInput) {
    JoystickState s;
    // 0x81 is buttons 0 and 7. The added 0x100 is a ninth button, beyond the eight that have
    // codes.
    s.Update(At(32768, 32768, JoystickPosition::kPovCentred, 0x81 | 0x100));
    // pressed lags one update behind: it is still false in the update where button 0 goes down and
    // true in the next, while the counter already starts at 1.
    EXPECT_FALSE(s.pressed[JoystickState::kFirstButton]);
    s.Update(At(32768, 32768, JoystickPosition::kPovCentred, 0x81));
    EXPECT_TRUE(s.pressed[JoystickState::kFirstButton]);
    EXPECT_EQ(s.Counter(0), 2u);
    EXPECT_EQ(s.Counter(7), 2u);
    EXPECT_EQ(s.Counter(1), 0u);
    s.Update(At(32768, 32768, JoystickPosition::kPovCentred, 0x02));
    EXPECT_EQ(s.Counter(0), 0u);
    EXPECT_TRUE(s.JustPressed(1));
    EXPECT_FALSE(s.JustPressed(0));
    for (std::uint32_t code : {8u, 31u, 36u, 0xFFFFu}) {
        EXPECT_EQ(s.Counter(code), 0u) << code;
        EXPECT_FALSE(s.JustPressed(code)) << code;
        EXPECT_EQ(JoystickState::CounterIndex(code), -1) << code;
    }
}

// As the base class, this builds the platform before the members of a derived fixture and destroys
// it after them, so those members have a platform for their whole life.
class Pads : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    std::uint8_t keys[VirtualKey::kCount];

    // Reading the keyboard is what moves the headless platform on by a frame; the key values
    // themselves are not used.
    void NextFrame() { platform.Keyboard().Read(keys); }
    void Plug(std::uint32_t slot, bool hat) {
        JoystickCaps caps;
        caps.hasPov = hat;
        platform.Pads().PlugAt(0, slot, caps);
    }
};

TEST_F(Pads, ProbeFindsOnlyAnsweringDevicesAndTakesTheirCentres) {
    JoystickCaps narrow;
    narrow.xMax = 1023;
    narrow.yMin = 100;
    narrow.yMax = 1101;
    platform.Pads().PlugAt(0, 2, narrow);
    JoystickList list;
    list.Enumerate();
    ASSERT_EQ(list.Size(), JoystickDevices::kSlots);
    EXPECT_EQ(list[0].present, 0);
    EXPECT_EQ(list[0].centreX, 32768u) << "defaults until a probe answers";
    EXPECT_EQ(list[2].present, 1);
    // The centre is half the span in whole numbers: 1023 / 2 = 511 for x, and (1101 - 100) / 2 =
    // 500 for y, where the middle of the range would be 600.
    EXPECT_EQ(list[2].centreX, 511u);
    EXPECT_EQ(list[2].centreY, 500u) << "half the range, not its middle";
    EXPECT_EQ(list[2].thresholdX, 16384u);
    // An empty slot and an index equal to the list's size both give false, so a caller can probe
    // without checking the index first.
    EXPECT_FALSE(ProbeJoystick(list, 0));
    EXPECT_FALSE(ProbeJoystick(list, JoystickDevices::kSlots));

    // A device plugged in later is found by the next probe.
    platform.Pads().PlugAt(1, 0, JoystickCaps{});
    NextFrame();
    EXPECT_TRUE(ProbeJoystick(list, 0));
    EXPECT_EQ(list[0].present, 1);

    Config config;
    config.padIndex = 9;
    // Slots 0 and 2 are both present by now; the lowest one wins and replaces the 9, which pointed
    // past the list.
    SelectFirstJoystick(list, config);
    EXPECT_EQ(config.padIndex, 0u);
}

TEST_F(Pads, SelectFirstJoystickKeepsTheIndexWhenNoneAnswers) {
    JoystickList list;
    list.Enumerate();
    Config config;
    config.padIndex = 3;
    SelectFirstJoystick(list, config);
    EXPECT_EQ(config.padIndex, 3u);
}

TEST_F(Pads, PollUpdatesPresentDevicesAndAQuietOneKeepsItsCounters) {
    Plug(0, true);
    JoystickList list;
    list.Enumerate();
    // The stick is fully left while the hat points up and right, so left and right count at the
    // same time; neither cancels the other.
    platform.Pads().SetPositionAt(1, 0, At(0, 32767, 4500, 0x1));
    platform.Pads().UnplugAt(3, 0);
    NextFrame();  // frame 1
    list.Poll();
    NextFrame();  // frame 2
    list.Poll();
    EXPECT_EQ(list.Counter(0, PadCode::Left), 2u);
    EXPECT_EQ(list.Counter(0, PadCode::Up), 2u);
    EXPECT_EQ(list.Counter(0, PadCode::Right), 2u);
    EXPECT_EQ(list.Counter(0, 0), 2u);
    NextFrame();  // frame 3: unplugged
    list.Poll();
    // The poll after the unplugging leaves the counter at 2. It neither grows nor returns to 0, so
    // a button held at that moment goes on reading as held.
    EXPECT_EQ(list.Counter(0, 0), 2u);
    // Past the end of the list: nothing.
    EXPECT_EQ(list.Counter(JoystickDevices::kSlots, 0), 0u);
    EXPECT_FALSE(list.JustPressed(JoystickDevices::kSlots, 0));
    EXPECT_FALSE(list.JustPressed(0, 0));
}

TEST_F(Pads, JustPressedIsTheFrameAPressBegins) {
    Plug(1, false);
    JoystickList list;
    list.Enumerate();
    // 0x8 is bit 3, hence button code 3 below.
    platform.Pads().SetPositionAt(1, 1, At(32767, 32767, JoystickPosition::kPovCentred, 0x8));
    NextFrame();
    list.Poll();
    EXPECT_TRUE(list.JustPressed(1, 3));
    NextFrame();
    list.Poll();
    EXPECT_FALSE(list.JustPressed(1, 3));
}

class MapInput : public Pads {
protected:
    KeyboardState keyboard;
    JoystickList list;
    Config config;

    // The order matters: the keyboard update moves the headless frame on, then the pads are
    // polled, and only then is the byte built from both. Mapping earlier would use the counters of
    // the frame before.
    std::uint8_t Frame() {
        keyboard.Update();
        list.Poll();
        return MapInputByte(list, config, keyboard);
    }
};

TEST_F(MapInput, DefaultKeysMakeTheByte) {
    list.Enumerate();
    HeadlessScript& s = platform.Script();
    const std::uint32_t keysInOrder[] = {VirtualKey::Left, VirtualKey::Up, VirtualKey::Right, VirtualKey::Down,
                                         'Z', 'X', 'C', 'V'};
    // Each key is down for one frame of its own, so every expected byte holds a single bit and a
    // swapped pair of keys would show.
    for (int i = 0; i < 8; ++i) s.HoldKey(keysInOrder[i], static_cast<std::uint64_t>(i), 1);
    const std::uint8_t expected[] = {InputBits::Left,    InputBits::Up,      InputBits::Right,
                                     InputBits::Down,    InputBits::Button1, InputBits::Button2,
                                     InputBits::Button3, InputBits::Button4};
    for (std::uint8_t want : expected) EXPECT_EQ(Frame(), want);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(MapInput, JoystickDirectionsAlwaysWorkAndPadButtonsMapTheButtons) {
    Plug(0, true);
    list.Enumerate();
    // A button may be mapped to a direction code, so one push of the stick sets both Right and
    // Button1. Mask 0x20 is pad button 5 and sets Button2; code 99 names nothing, so Button3 stays
    // off.
    config.padButtons[0] = PadCode::Right;  // Button1 follows the stick's right
    config.padButtons[1] = 5;
    config.padButtons[2] = 99;  // no input
    platform.Pads().SetPositionAt(1, 0, At(65535, 32767, 0, 0x20 | 0x04));
    Frame();  // frame 0: centred
    EXPECT_EQ(Frame(), InputBits::Right | InputBits::Up | InputBits::Button1 | InputBits::Button2);
}

TEST_F(MapInput, AKeyCodeOutOfRangeAndAPadIndexPastTheListCountForNothing) {
    Plug(0, false);
    list.Enumerate();
    platform.Pads().SetPositionAt(0, 0, At(0, 32767, JoystickPosition::kPovCentred, 0xFF));
    config.keys[4] = 256;
    config.keys[5] = 0xFFFFFFFFu;
    platform.Script().HoldKey('Z', 0, 10);
    // The pad is pushed left with all eight buttons down, but an index past the list leaves it out
    // entirely.
    config.padIndex = 40;
    EXPECT_EQ(Frame(), 0) << "only the keyboard, and its Button1 key is out of range";
    config.keys[4] = 'Z';
    EXPECT_EQ(Frame(), InputBits::Button1);
    config.padIndex = 0;
    // Keyboard and pad are combined: Button2 comes from the pad although its key code is still out
    // of range.
    EXPECT_EQ(Frame(), InputBits::Left | InputBits::Button1 | InputBits::Button2 | InputBits::Button3 |
                           InputBits::Button4);
}

TEST(GameStateInput, TheGameStateListsNoJoysticksWithoutAPlatform) {
    GameState& gs = GameState::Instance();
    // This is the shared instance, so the test relies on no earlier test in the same program
    // having filled its joystick list.
    EXPECT_EQ(gs.joysticks.Size(), 0u);
    EXPECT_EQ(MapInputByte(gs.joysticks, gs.config, gs.keyboard), 0);
}

}  // namespace
