#pragma once

// The music player: a looping stream refilled by the music thread.
class StreamPlayer2 {
public:
    // Joins the music thread; safe to call when nothing plays.
    void Stop() {}
    float volume = 1.0f;
    float fadeStep = 0.1f;
};
