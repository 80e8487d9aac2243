#pragma once

#include <cstdint>

#include "play/GameObject.h"

// Streaks and rings drawn with small cells of the common sheet. They only
// show; their creators put them on layer 5 (a few rings on layer 1, the
// lightning streak on layer 13).

// A dotted streak of random length in a random direction from its point,
// halving its length every frame; gone after 6 updates.
class LineEffect final : public GameObject {
public:
    // The colour is a BlitFillColour word: one index in all eight nibbles.
    LineEffect(float x, float y, std::uint32_t colour);

    void Update() override;
    void Draw() override;

    float length;
    std::uint32_t colour;
    std::int32_t cellColumn;  // the 8 x 8 cell that matches the direction
};

// A ring of dots growing from its point to the radius over the duration, or
// shrinking from it.
class RingEffect final : public GameObject {
public:
    // A duration below 1 is taken as 1.
    RingEffect(float x, float y, float radius, std::int32_t duration, std::uint8_t shrink);

    void Update() override;
    void Draw() override;

    // The radius shown at the current frame and the dots of half the
    // circumference at that radius.
    float CurrentRadius() const;
    std::int32_t DotCount() const;

    float radius;
    std::int32_t duration;
    std::uint8_t shrink;
};

// A flickering lightning streak of the given length along the angle, shown
// for two frames.
class LightningLineEffect final : public GameObject {
public:
    LightningLineEffect(float x, float y, float angle, float length);

    void Update() override;
    void Draw() override;

    float length;
};

// The lightning cells along a line from (x, y) in the unit direction
// (dx, dy), one every 8 pixels while below `length`, each in one of its three
// looks at random; with a colour word other than 0 they are silhouettes in
// that colour.
void DrawLightningLine(float x, float y, float dx, float dy, float length, std::uint32_t silhouette);
