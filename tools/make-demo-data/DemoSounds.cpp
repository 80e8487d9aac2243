#include "DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/sound/SoundEffect.h"

namespace demo {

namespace {

enum class Wave { Sine, Square, Saw, Triangle };

// One effect: a tone sliding from startHz to endHz, mixed with noise, under
// an envelope that attacks in 3 ms and decays exponentially.
struct EffectVoice {
    Wave wave;
    double startHz;
    double endHz;
    double seconds;
    double noise;  // share of noise, 0 to 1
    double decay;  // envelope falls by e every seconds / decay
    double volume;
};

// By SoundEffectId.
constexpr EffectVoice kEffects[] = {
    {Wave::Square, 880, 620, 0.06, 0.0, 3.0, 0.30},     // shot
    {Wave::Square, 1240, 880, 0.08, 0.0, 3.0, 0.30},    // shot_power
    {Wave::Sine, 620, 280, 0.12, 0.35, 2.5, 0.45},      // waterShot
    {Wave::Sine, 130, 55, 0.30, 0.55, 3.0, 0.70},       // cannon
    {Wave::Saw, 1500, 420, 0.20, 0.0, 2.0, 0.30},       // laser
    {Wave::Saw, 2100, 300, 0.32, 0.05, 2.0, 0.30},      // laserPower
    {Wave::Sine, 300, 920, 0.15, 0.0, 1.5, 0.45},       // anchor
    {Wave::Square, 240, 110, 0.05, 0.5, 3.0, 0.35},     // hit
    {Wave::Square, 1500, 1400, 0.03, 0.0, 3.0, 0.20},   // hitNoDamage
    {Wave::Sine, 700, 1400, 0.12, 0.0, 2.0, 0.45},      // anchor_hit
    {Wave::Sine, 900, 400, 0.12, 0.0, 2.0, 0.45},       // anchor_cancel
    {Wave::Sine, 160, 80, 0.30, 0.80, 4.0, 0.60},       // break
    {Wave::Sine, 110, 45, 0.40, 0.75, 4.0, 0.65},       // break2
    {Wave::Sine, 100, 40, 0.50, 0.80, 4.0, 0.65},       // break3
    {Wave::Sine, 80, 32, 0.65, 0.75, 4.0, 0.70},        // break4
    {Wave::Sine, 70, 28, 0.85, 0.80, 4.0, 0.70},        // break5
    {Wave::Sine, 60, 20, 1.20, 0.75, 4.0, 0.75},        // break6
    {Wave::Saw, 420, 50, 1.00, 0.60, 3.0, 0.65},        // dead
    {Wave::Sine, 1000, 1500, 0.08, 0.0, 2.0, 0.35},     // energyItem
    {Wave::Square, 1800, 1800, 0.05, 0.0, 2.0, 0.20},   // scoreItem
    {Wave::Sine, 1600, 2400, 0.10, 0.0, 2.0, 0.35},     // medal
    {Wave::Square, 523, 1047, 0.50, 0.0, 1.5, 0.30},    // extend
    {Wave::Triangle, 1200, 600, 0.30, 0.0, 2.0, 0.45},  // secretBox
    {Wave::Sine, 2000, 2600, 0.25, 0.0, 2.0, 0.35},     // secretRing
    {Wave::Square, 660, 660, 0.12, 0.0, 1.5, 0.30},     // pause
    {Wave::Square, 440, 880, 0.25, 0.0, 1.5, 0.30},     // decide
    {Wave::Saw, 3000, 900, 0.30, 0.45, 3.0, 0.40},      // lightning
    {Wave::Saw, 200, 1200, 0.50, 0.10, 0.5, 0.30},      // lightningCharge
    {Wave::Sine, 420, 200, 0.20, 0.50, 3.0, 0.45},      // missileShoot
};
static_assert(std::size(kEffects) == kBuiltInSoundEffects);

double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
        case Wave::Triangle:
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return 0.0;
}

// A fixed noise sequence, so every run writes the same sounds.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

std::int16_t ToSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// ---- music ----------------------------------------------------------------

constexpr double kBeatSeconds = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One note: its start and length in eighths of a beat, its pitch, its voice.
struct Note {
    int start, length, midi;
    Wave wave;
    double volume, pan;  // pan -1 left to 1 right
};

// A chord a bar (Am, F, C, G), bass on the beats, an arpeggio in eighths and
// a short tune on top.
std::vector<Note> Score() {
    constexpr int kRoots[kBars] = {57, 53, 48, 55};
    constexpr int kThirds[kBars] = {3, 4, 4, 4};
    constexpr int kTune[kBars][8] = {
        {76, 0, 74, 72, 0, 71, 72, 0},
        {72, 0, 69, 0, 72, 74, 0, 0},
        {76, 0, 79, 0, 76, 74, 72, 0},
        {74, 0, 71, 0, 67, 0, 71, 0},
    };
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kRoots[bar];
        const int chord[3] = {root, root + kThirds[bar], root + 7};
        const int barStart = bar * kBeatsPerBar * 8;
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            notes.push_back({barStart + beat * 8, 7, root - 12, Wave::Triangle, 0.40, 0.0});
        }
        for (int eighth = 0; eighth < kBeatsPerBar * 2; ++eighth) {
            notes.push_back({barStart + eighth * 4, 3, chord[eighth % 3] + 12, Wave::Square, 0.06,
                             (eighth & 1) != 0 ? 0.5 : -0.5});
        }
        for (int step = 0; step < 8; ++step) {
            if (kTune[bar][step] != 0) {
                notes.push_back({barStart + step * 4, 7, kTune[bar][step], Wave::Sine, 0.22, 0.2});
            }
        }
    }
    return notes;
}

}  // namespace

std::vector<std::int16_t> SynthesizeEffect(std::uint32_t id) {
    if (id >= std::size(kEffects)) {
        return {};
    }
    const EffectVoice& v = kEffects[id];
    const auto frames = static_cast<std::size_t>(std::lround(v.seconds * kEffectRate));
    std::vector<std::int16_t> samples(frames);
    Noise noise;
    noise.state += id * 7919u;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double along = t / v.seconds;
        const double hz = v.startHz * std::pow(v.endHz / v.startHz, along);
        phase += hz / kEffectRate;
        const double attack = std::min(1.0, t / 0.003);
        // The tail is brought to silence in the last 5 ms, so no effect ends
        // on a click.
        const double tail = std::min(1.0, (v.seconds - t) / 0.005);
        const double envelope = attack * tail * std::exp(-v.decay * along);
        const double tone = Oscillator(v.wave, phase) * (1.0 - v.noise) + noise.Next() * v.noise;
        samples[i] = ToSample(tone * envelope * v.volume);
    }
    return samples;
}

std::vector<std::int16_t> SynthesizeMusic() {
    constexpr double kEighthSeconds = kBeatSeconds / 8.0;
    const auto total = static_cast<std::size_t>(
        std::lround(kBars * kBeatsPerBar * kBeatSeconds * kMusicRate));
    std::vector<double> left(total), right(total);
    for (const Note& note : Score()) {
        const auto first = static_cast<std::size_t>(std::lround(note.start * kEighthSeconds * kMusicRate));
        const auto length = static_cast<std::size_t>(std::lround(note.length * kEighthSeconds * kMusicRate));
        const double hz = NoteHz(note.midi);
        const double gainLeft = note.volume * (1.0 - note.pan) * 0.5;
        const double gainRight = note.volume * (1.0 + note.pan) * 0.5;
        for (std::size_t i = 0; i < length && first + i < total; ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            const double seconds = static_cast<double>(length) / kMusicRate;
            // Every note ends before the next begins, the last one before
            // the loop point.
            const double envelope =
                std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / 0.02) * std::exp(-2.0 * t);
            const double s = Oscillator(note.wave, hz * t) * envelope;
            left[first + i] += s * gainLeft;
            right[first + i] += s * gainRight;
        }
    }
    std::vector<std::int16_t> samples(total * kMusicChannels);
    for (std::size_t i = 0; i < total; ++i) {
        samples[2 * i] = ToSample(left[i]);
        samples[2 * i + 1] = ToSample(right[i]);
    }
    return samples;
}

}  // namespace demo
