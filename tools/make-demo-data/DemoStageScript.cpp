/*
 * Builds a script that steps through a fixed table of spawn ids, giving each id its own wave at
 * its own frame. The table says which parameter layout an id needs and whether it appears once or
 * three times side by side. The loop at the end turns each entry into one or three spawn events
 * through a shared helper, then moves the frame on. Events are therefore added in rising frame
 * order, with equal frames inside a wave, and the writer hands back the finished bytes.
 */
#include "DemoStageScript.h"

#include <iterator>

#include "stage/StageEventTable.h"
#include "stage/StageScriptWriter.h"

namespace demo {

namespace {

// How an id reads p4 to p7 after x, y, angle and speed (or, for the guns of
// Boss6, its parameters from p0 on).
enum class Layout : std::uint8_t {
    Plain,      // level
    Curve,      // start delay, count, turn rate, level
    Counted,    // count, level
    Valued,     // an f32 value, level
    Picture,    // image column
    Lifetime,   // lifetime
    CarrierGun, // dx, dy, lifetime, level
    RotateGun,  // dx, dy, variant, lifetime, level
};

// One table entry. The layout decides which parameters are written, while the count also picks the
// start height and speed of everything but the guns.
struct Wave {
    std::int32_t id;
    Layout layout;
    bool three;  // three side by side, else one in the middle
};

constexpr Wave kWaves[] = {
    {0, Layout::Curve, true},     {1, Layout::Counted, true},   {2, Layout::Counted, true},
    {3, Layout::Curve, true},     {4, Layout::Counted, true},   {5, Layout::Counted, true},
    {6, Layout::Curve, true},     {7, Layout::Counted, true},   {8, Layout::Counted, true},
    {9, Layout::Curve, true},     {10, Layout::Counted, true},  {11, Layout::Counted, true},
    {12, Layout::Curve, true},    {13, Layout::Counted, true},  {14, Layout::Counted, true},
    {15, Layout::Curve, true},    {16, Layout::Counted, true},  {17, Layout::Counted, true},
    {18, Layout::Curve, true},    {19, Layout::Plain, true},    {20, Layout::Curve, true},
    {21, Layout::Plain, true},    {22, Layout::Curve, true},    {23, Layout::Counted, true},
    {24, Layout::Counted, true},  {25, Layout::Plain, false},   {26, Layout::Plain, false},
    {27, Layout::Plain, false},   {28, Layout::Plain, false},   {29, Layout::Plain, false},
    {30, Layout::Plain, false},   {31, Layout::Plain, false},   {32, Layout::Plain, false},
    {33, Layout::Plain, false},   {34, Layout::Plain, false},   {35, Layout::Plain, false},
    {36, Layout::Picture, false}, {37, Layout::Plain, true},    {38, Layout::Plain, true},
    {39, Layout::Plain, false},   {40, Layout::Plain, false},   {41, Layout::CarrierGun, true},
    {42, Layout::RotateGun, true}, {43, Layout::CarrierGun, true}, {44, Layout::Lifetime, false},
    {45, Layout::Plain, false},   {46, Layout::Plain, false},   {47, Layout::Plain, true},
    {48, Layout::Plain, true},    {49, Layout::Counted, true},  {50, Layout::Curve, true},
    {51, Layout::Plain, true},    {52, Layout::Counted, true},  {53, Layout::Curve, true},
    {54, Layout::Counted, true},  {55, Layout::Curve, false},   {56, Layout::Counted, false},
    {57, Layout::Plain, false},   {58, Layout::Plain, true},    {59, Layout::Plain, true},
    {60, Layout::Plain, true},    {61, Layout::Plain, true},    {62, Layout::Plain, true},
    {63, Layout::Plain, true},    {64, Layout::Counted, true},  {65, Layout::Plain, true},
    {66, Layout::Valued, true},   {67, Layout::Plain, true},    {68, Layout::Counted, true},
    {69, Layout::Plain, true},    {70, Layout::Curve, true},    {71, Layout::Curve, true},
    {72, Layout::Plain, true},    {73, Layout::Plain, true},    {74, Layout::Plain, true},
    {75, Layout::Plain, true},    {76, Layout::Plain, true},
};
// This checks the number of entries only. A duplicated id that replaces another still compiles, so
// the order and uniqueness of the ids have to be kept by hand.
static_assert(std::size(kWaves) == StageEventTable::kSpawnIds);

// Id n comes at frame 60 + 120 * n as long as the table stays in id order: id 0 at 60, id 44 at
// 5340, id 76 at 9180.
constexpr std::int32_t kFirstWave = 60;
constexpr std::int32_t kWaveFrames = 120;
constexpr std::uint8_t kLevel = 1;
constexpr std::int32_t kLifetime = 600;
constexpr std::int32_t kBoss6Shadow = 44;
constexpr std::int32_t kBlackFade = 1024;

// Adds a single event. The guns take `offset` and ignore `x`; all other layouts take `x` and
// ignore `offset`, so the caller passes both.
void AddSpawn(StageScriptWriter& script, std::int32_t frame, const Wave& wave, float x, float offset) {
    StageEvent& e = script.Add(frame, wave.id);
    // The guns have no angle or speed, and their p0 and p1 are offsets, so they return before the
    // common four parameters are written.
    switch (wave.layout) {
        case Layout::CarrierGun:
            e.SetF32(0, offset).SetF32(1, 24.0f).SetI32(2, kLifetime).SetU8(3, kLevel);
            return;
        case Layout::RotateGun:
            e.SetF32(0, offset).SetF32(1, 24.0f).SetI32(2, 1).SetI32(3, kLifetime).SetU8(4, kLevel);
            return;
        default:
            break;
    }
    // Small craft enter at the top; the large ones further down, slower.
    e.SetF32(0, x).SetF32(1, wave.three ? 8.0f : 32.0f).SetF32(2, 90.0f).SetF32(3, wave.three ? 1.0f : 0.5f);
    // The level follows the layout's own parameters, so its index moves: p4 for Plain, p5 for
    // Counted and Valued, p7 for Curve.
    switch (wave.layout) {
        case Layout::Plain:
            e.SetU8(4, kLevel);
            break;
        case Layout::Curve:
            e.SetI32(4, 20).SetI32(5, 40).SetF32(6, 1.5f).SetU8(7, kLevel);
            break;
        case Layout::Counted:
            e.SetI32(4, 30).SetU8(5, kLevel);
            break;
        case Layout::Valued:
            e.SetF32(4, 0.0f).SetU8(5, kLevel);
            break;
        case Layout::Picture:
            e.SetI32(4, 0);
            break;
        case Layout::Lifetime:
            e.SetI32(4, kLifetime);
            break;
        // Both have already returned above; they are listed so that the switch names every layout.
        case Layout::CarrierGun:
        case Layout::RotateGun:
            break;
    }
}

}  // namespace

std::vector<std::uint8_t> StageScript() {
    StageScriptWriter script;
    std::int32_t frame = kFirstWave;
    for (const Wave& wave : kWaves) {
        if (wave.three) {
            for (float x : {48.0f, 96.0f, 144.0f}) {
                // The offset is measured from the middle column: 48, 96 and 144 give -48, 0 and
                // 48.
                AddSpawn(script, frame, wave, x, x - 96.0f);
            }
        } else {
            AddSpawn(script, frame, wave, 96.0f, 0.0f);
        }
        // Runs before the frame advances, so the fade shares frame 5340 with the spawn.
        if (wave.id == kBoss6Shadow) {
            // The stage-6 boss's black fade comes with its shadow.
            script.Add(frame, kBlackFade).SetI32(0, 30).SetI32(1, 60);
        }
        frame += kWaveFrames;
    }
    return script.Bytes();
}

}  // namespace demo
