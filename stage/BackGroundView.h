#pragma once

#include <cstdint>
#include <vector>

#include "stage/BackGroundObject.h"
#include "stage/Camera3D.h"

// The pseudo-3D background behind the playing field: a flat list of sprites
// placed in a 3D world, the camera that projects them, a scroll velocity for
// the whole world, the settings of the animated sprites and the lens-flare
// sprite. The stage script builds and moves it; BackGroundUpdater steps and
// draws it every frame. Camera, scroll, animation and flare keep their
// values across stages and menus until a script sets them again.
class BackGroundView {
public:
    // The lens flare's sprite in the background image.
    struct Flare {
        std::int32_t srcX = 0, srcY = 0, width = 0, height = 0;
    };

    BackGroundView(float width, float height);

    // The objects' step: those whose life is below 0 go (the others keep
    // their order), the rest move by the scroll, are projected (depth -1
    // behind the camera) and count down; then the list is sorted by
    // ascending depth, stably, so that a frame always draws the same way.
    void Update();
    // Draws the objects from the end of the list (the farthest first) into
    // GameState::screen from GameState::backImage, and gives the screen the
    // background image's palette for the first draw pass.
    void Draw() const;

    // Each value is raised to 1 when it is 0.
    void SetCellAnimation(std::uint8_t framesPerCell, std::uint8_t cellCount, std::uint8_t rows);
    void AddObject(const BackGroundObject& object) { objects.push_back(object); }
    void ClearObjects() { objects.clear(); }

    float scroll[3] = {0.0f, 0.0f, 0.0f};  // added to every position each update
    std::vector<BackGroundObject> objects;
    Camera3D camera;
    Flare flare;
    std::uint8_t framesPerCell = 1;
    std::uint8_t cellCount = 1;
    std::uint8_t rows = 1;
};
