#pragma once

#include "engine/core/Task.h"
#include "play/ItemBase.h"

// The score item (layer 6) that an anchored-weapon hit drops at the shot.
// For now it stands in for the real pick-up: it pays nothing and is gone in
// its first update.
class ScoreItem : public ItemBase {
public:
    static constexpr int kLayer = TaskLayer::Item;

    ScoreItem(float x, float y);

    void Update() override;
    void Draw() override {}
    bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) override;
    void Collect(PlayerBase* player) override;
};
