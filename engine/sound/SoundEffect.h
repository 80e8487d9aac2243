#pragma once

#include <cstdint>

class AudioBuffer;
class AudioMixer;
class AudioPrimaryBuffer;

inline constexpr int kSoundEffectSlots = 32;
inline constexpr int kBuiltInSoundEffects = 29;

// Slot index of every effect; 0 to 28 are loaded at boot in this order,
// 29 to 31 take sounds that stage events load by name.
namespace SoundEffectId {
enum : std::uint32_t {
    Shot = 0,
    ShotPower = 1,
    WaterShot = 2,
    Cannon = 3,
    Laser = 4,
    LaserPower = 5,
    Anchor = 6,
    Hit = 7,
    HitNoDamage = 8,
    AnchorHit = 9,
    AnchorCancel = 10,
    Break = 11,
    Break2 = 12,
    Break3 = 13,
    Break4 = 14,
    Break5 = 15,
    Break6 = 16,
    Dead = 17,
    EnergyItem = 18,
    ScoreItem = 19,
    Medal = 20,
    Extend = 21,
    SecretBox = 22,
    SecretRing = 23,
    Pause = 24,
    Decide = 25,
    Lightning = 26,
    LightningCharge = 27,
    MissileShoot = 28,
    StageSound1 = 29,
    StageSound2 = 30,
    StageSound3 = 31,
};
}  // namespace SoundEffectId

// The "data.pck" entry of each built-in effect, by id.
extern const char16_t* const kSoundEffectFiles[kBuiltInSoundEffects];

// What a slot's request field asks of the next request pass.
namespace SoundRequest {
enum : std::uint32_t {
    None = 0,
    Play = 1,  // from the start, once
    Stop = 2,
};
}  // namespace SoundRequest

// One effect slot of GameState: its buffer (null when empty) and the request
// that gameplay raises and the frame update carries out.
struct SoundEffectSlot {
    AudioBuffer* buffer = nullptr;
    std::uint32_t request = SoundRequest::None;
};

// The output device and its primary buffer, both null until start-up works.
struct SoundDevice {
    AudioMixer* device = nullptr;
    AudioPrimaryBuffer* primary = nullptr;
};

// The attenuation (hundredths of a decibel) for a linear volume: silence at
// or below 1/64 and for NaN, else 2500 * log10(v) truncated, never above 0.
std::int32_t VolumeToAttenuation(float v);

// Binds the device to the running platform audio output and sets the primary
// format to 44.1 kHz 16-bit stereo. False (and the game stays mute) when no
// output runs.
bool InitDirectSound(SoundDevice& sound);
// Forgets the primary buffer, then the device.
void ReleaseDirectSound(SoundDevice& sound);

// Carries out every slot's request in slot order: Play stops, rewinds and
// plays once; Stop stops; both are cleared, also for empty slots. Other
// values are left alone.
void RunSERequests(SoundEffectSlot (&slots)[kSoundEffectSlots]);
// Applies the volume law to slot `id` (ignored from 32 on or when empty).
void SetSEVolumeAt(SoundEffectSlot (&slots)[kSoundEffectSlots], std::uint32_t id, float v);
// Makes the slot's buffer from a wave image, releasing the old one first.
// False for slot >= 32, an unreadable image, an unplayable format or no device.
bool CreateSoundBufferFromWav(const std::uint8_t* image, std::uint32_t bytes,
                              SoundEffectSlot (&slots)[kSoundEffectSlots], AudioMixer* device,
                              std::uint32_t slot);
// Stops and releases every buffer and clears every request.
void ReleaseSoundEffects(SoundEffectSlot (&slots)[kSoundEffectSlots]);

// On GameState's slots: request effect `id` (ignored from 32 on), and set the
// volume of every loaded effect.
void PlaySE(std::uint32_t id);
void SetSEVolume(float v);
