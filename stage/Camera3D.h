#pragma once

// The background's camera: projects world points (z up) onto the screen.
// Both matrices have rows for x, y, z and the translation and columns for
// screen x, depth and screen y.
class Camera3D {
public:
    using Matrix = float[4][3];

    // Centred on the screen, with identity matrices: until the first LookAt
    // depth = y, screen x = centreX + x / y and screen y = centreY - z / y.
    Camera3D(float width, float height);

    // Always stores the depth; false, with the screen position left as it
    // was, when the point is not in front of the camera (depth <= 0 or NaN).
    bool Project(float x, float y, float z, float& depth, float& screenX, float& screenY) const;

    // Looks from the eye at the target; a larger zoom makes every depth
    // larger and the picture smaller. Ends with UpdateMatrix.
    void LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float zoom);
    // The projection becomes the look-at matrix: the model transform is
    // always the identity.
    void UpdateMatrix();

    float centreX;
    float centreY;
    Matrix projection;
    Matrix lookAt;
};
