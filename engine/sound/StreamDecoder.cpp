/*
 * Resets the shared decoder state; looping must be requested again afterwards.
 */
#include "engine/sound/StreamDecoder.h"

void StreamDecoder::Close() {
    loop_.store(0);
    open_ = 0;
    channels_ = 0;
    bitsPerSample_ = 0;
    sampleRate_ = 0;
}
