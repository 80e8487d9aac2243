#pragma once

#include <cstdint>

#include "play/GameObject.h"

class TaskManager;

// The score texts of the playfield. A ScoreEffect is how cancelled bullets
// become score: the popup itself pays its value when its start delay has run
// out, and may leave a score item behind; the other two only show.

// "+value" (layer 3), drifting on the velocity of the bullet it replaces and
// slowing; a negative start frame is a delay. It pays on its frame 0, drops
// the score item (when asked) on frame 16 and ends after frame 64. Shown by
// the score-effect option, which never changes what it pays.
class ScoreEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::ScoreText;
    static constexpr std::int32_t kItemFrame = 16;
    static constexpr std::int32_t kLastFrame = 64;

    // Every field is the creator's to give: the popup at the back of layer 3,
    // or null when the task pool has no room (its score is then never paid).
    static ScoreEffect* Create(TaskManager* tasks, float x, float y, float vx, float vy, std::int32_t startFrame,
                               std::int32_t value, std::uint8_t dropsScoreItem);

    void Update() override;
    void Draw() override;
    void HashPlay(PlayHash& hash) const override;

    std::int32_t value;
    std::uint8_t dropsScoreItem;

private:
    friend class TaskManager;
    ScoreEffect(float x, float y, float vx, float vy, std::int32_t startFrame, std::int32_t value,
                std::uint8_t dropsScoreItem);
};

// The multiplier popup of a kill, "x" and the number (layer 5), standing in
// place for 129 frames after a flash line; from 100 on in a larger font.
class MagniFontEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr std::int32_t kLastFrame = 128;

    MagniFontEffect(float x, float y, std::int8_t number);

    void Update() override;
    void Draw() override;
    // The font of the number: 1 below 100, 3 from 100 on.
    int Font() const;

    std::int8_t number;
};

// The flash where a cancelled bullet turned into score (layer 5): its 32 x 32
// cell shrinking to nothing over four frames.
class ScoreItemCreateEffect final : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Effect;
    static constexpr std::int32_t kLastFrame = 3;

    ScoreItemCreateEffect(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {}

    void Update() override;
    void Draw() override;
    // The side of the square shown at the current frame: 32, 22, 11, 0.
    std::int32_t Size() const;
};
