#pragma once

#include <cstdint>

// One sprite of the pseudo-3D background: a rectangle of the background
// image placed in the world (z up), projected onto the screen by the view's
// update and drawn by its kind. Held by value in the view's list.
struct BackGroundObject {
    std::int32_t kind = 0;  // 0 to 13, how the renderer draws it
    float screenX = 0.0f;   // written by the projection
    float screenY = 0.0f;
    float depth = 0.0f;     // -1 while behind the camera
    float x = 0.0f;         // world position
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t srcX = 0;  // for the pixel kind, the colour in its low byte
    std::int32_t srcY = 0;
    std::int32_t width = 0;  // of one cell, for the animated kinds
    std::int32_t height = 0;
    // Updates left; also the animation clock. Removed when below 0 at the
    // start of an update, so life L is drawn on L + 1 frames.
    std::int32_t life = 0;
};
