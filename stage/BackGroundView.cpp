#include "stage/BackGroundView.h"

#include <algorithm>

BackGroundView::BackGroundView(float width, float height) : camera(width, height) {}

void BackGroundView::Update() {
    // One pass that moves the survivors up over the removed ones.
    std::size_t kept = 0;
    for (BackGroundObject& object : objects) {
        if (object.life < 0) {
            continue;
        }
        object.x += scroll[0];
        object.y += scroll[1];
        object.z += scroll[2];
        if (!camera.Project(object.x, object.y, object.z, object.depth, object.screenX, object.screenY)) {
            object.depth = -1.0f;
        }
        // Only lives of 0 and more count down, so this cannot wrap.
        object.life -= 1;
        objects[kept++] = object;
    }
    objects.resize(kept);
    // Depths are never NaN here (a failed projection is -1), so the order
    // is strict and weak.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const BackGroundObject& a, const BackGroundObject& b) { return a.depth < b.depth; });
}

void BackGroundView::SetCellAnimation(std::uint8_t framesPerCell, std::uint8_t cellCount, std::uint8_t rows) {
    const auto atLeastOne = [](std::uint8_t v) { return v == 0 ? std::uint8_t{1} : v; };
    this->framesPerCell = atLeastOne(framesPerCell);
    this->cellCount = atLeastOne(cellCount);
    this->rows = atLeastOne(rows);
}
