// The sound-effect operations that work on GameState's slots, packs and pool.
#include <string_view>

#include "engine/core/GameState.h"
#include "engine/sound/OggDecode.h"
#include "engine/files/PlainFileName.h"
#include "engine/sound/SoundEffect.h"
#include "engine/sound/WaveImage.h"

// Only marks the slot; nothing sounds until RunSERequests runs. A request for an empty slot is
// accepted here and dropped there.
void PlaySE(std::uint32_t id) {
    if (id < kSoundEffectSlots) {
        GameState::Instance().soundEffects[id].request = SoundRequest::Play;
    }
}

void SetSEVolume(float v) {
    GameState& gs = GameState::Instance();
    for (std::uint32_t id = 0; id < kSoundEffectSlots; ++id) {
        SetSEVolumeAt(gs.soundEffects, id, v);
    }
}

// Tries the pack entry first and falls back to a loose file if any step fails: lookup, memory,
// reading, decoding or making the buffer. Both ways decode into a temporary wave image, which
// CreateSoundBufferFromWav copies into the slot's own buffer. An unusable slot index is noticed
// only there, after the decoding.
bool GameState::LoadSoundEffect(std::uint32_t slot, const char16_t* name) {
    if (name == nullptr) {
        return false;
    }
    bool made = false;
    if (dataPack.Find(name)) {
        const std::uint32_t size = dataPack.EntrySize();
        PoolBlock ogg(&pool, pool.Allocate(std::size_t{size} + 8));
        if (ogg && dataPack.Read(ogg.Get(), size)) {
            PoolBlock wav(&pool, pool.Allocate(kWaveImageCapacity));
            if (wav) {
                auto* image = static_cast<std::uint8_t*>(wav.Get());
                const std::uint32_t bytes =
                    DecodeOggToWav(image, static_cast<const std::uint8_t*>(ogg.Get()), size);
                // Zero bytes means that decoding failed, so the slot is not touched and keeps its
                // old sound.
                made = bytes != 0 &&
                       CreateSoundBufferFromWav(image, bytes, soundEffects, soundDevice.device, slot);
            }
        }
    }
    // Names come from stage scripts: a loose file is only looked for in the
    // game folder itself.
    if (!made && IsPlainFileName(std::u16string_view(name))) {
        PoolBlock wav(&pool, pool.Allocate(kWaveImageCapacity));
        if (wav) {
            auto* image = static_cast<std::uint8_t*>(wav.Get());
            const std::uint32_t bytes = DecodeOggFileToWav(image, name);
            made = bytes != 0 &&
                   CreateSoundBufferFromWav(image, bytes, soundEffects, soundDevice.device, slot);
        }
    }
    // Both ways end here, after the temporary blocks have gone out of scope.
    pool.Compact();
    return made;
}
