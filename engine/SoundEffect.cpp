/*
 * Clears every slot's pointer and request; it frees no buffer itself.
 */
#include "engine/SoundEffect.h"

void ReleaseSoundEffects(SoundEffectSlot (&slots)[kSoundEffectSlots]) {
    for (SoundEffectSlot& slot : slots) {
        slot.buffer = nullptr;
        slot.request = 0;
    }
}
