#pragma once

// The pseudo-3D background view.
class BackGroundView {
public:
    BackGroundView(int width, int height) : width_(width), height_(height) {}
    void ClearObjects() {}
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
};
