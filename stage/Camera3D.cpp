#include "stage/Camera3D.h"

#include <cstring>

#include "engine/core/Maths.h"

namespace {

void SetIdentity(Camera3D::Matrix& m) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            m[row][column] = row == column ? 1.0f : 0.0f;
        }
    }
}

// The columns in the matrices' order.
enum Column { kScreenX = 0, kDepth = 1, kScreenY = 2 };

// One column of the matrix applied to the point, summed in double.
double Apply(const Camera3D::Matrix& m, int column, float x, float y, float z) {
    return double{x} * m[0][column] + double{y} * m[1][column] + double{z} * m[2][column] + m[3][column];
}

}  // namespace

Camera3D::Camera3D(float width, float height) : centreX(width * 0.5f), centreY(height * 0.5f) {
    SetIdentity(projection);
    SetIdentity(lookAt);
}

bool Camera3D::Project(float x, float y, float z, float& depth, float& screenX, float& screenY) const {
    depth = static_cast<float>(Apply(projection, kDepth, x, y, z));
    if (!(depth > 0.0f)) {
        return false;
    }
    screenX = static_cast<float>(Apply(projection, kScreenX, x, y, z) / depth + centreX);
    screenY = static_cast<float>(centreY - Apply(projection, kScreenY, x, y, z) / depth);
    return true;
}

void Camera3D::LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ,
                      float zoom) {
    const float dx = eyeX - targetX;
    const float dy = eyeY - targetY;
    const float dz = eyeZ - targetZ;
    const float rxy = SqrtF(dx * dx + dy * dy);
    const float r = SqrtF(rxy * rxy + dz * dz);
    // The horizontal direction from the eye toward the target, and the
    // elevation of the eye over it.
    float c1 = 1.0f, s1 = 0.0f;
    if (rxy != 0.0f) {
        c1 = -dx / rxy;
        s1 = -dy / rxy;
    }
    float c2 = 1.0f, s2 = 0.0f;
    if (r != 0.0f) {
        c2 = rxy / r;
        s2 = dz / r;
    }
    // 0.01 as the f32 constant it is in the game, the sum taken in double.
    const auto k = static_cast<float>(double{zoom} / (2.0 * double{centreY} + double{0.01f}));

    const float rows[3][3] = {
        {s1, k * c1 * c2, c1 * s2},   // x: right, forward, up
        {-c1, k * s1 * c2, s1 * s2},  // y
        {0.0f, -k * s2, c2},          // z
    };
    for (int row = 0; row < 3; ++row) {
        std::memcpy(lookAt[row], rows[row], sizeof rows[row]);
    }
    for (int column = 0; column < 3; ++column) {
        lookAt[3][column] = -static_cast<float>(double{eyeX} * rows[0][column] + double{eyeY} * rows[1][column] +
                                                double{eyeZ} * rows[2][column]);
    }
    UpdateMatrix();
}

void Camera3D::UpdateMatrix() { std::memcpy(projection, lookAt, sizeof projection); }
