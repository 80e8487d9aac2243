#pragma once

#include <cstdint>

// One rectangle of a shape, in pixels relative to its owner's position. It
// covers left <= dx < right and top <= dy < bottom; a new one is all zeros.
struct Rect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

template <class T>
class CollisionBase;

// The hit shape every colliding object exposes: a set of rectangles placed
// at a position the caller passes by address, so that one shape serves
// wherever its owner is. The object being tested supplies the shape; the
// tested family supplies the test that decides how it meets it.
template <>
class CollisionBase<float> {
public:
    // Address of rectangle i; no range check, callers stay below Count().
    virtual struct Rect* Rect(std::int32_t i) = 0;
    virtual std::uint32_t Count() = 0;
    // Half-open: a point on a left or top edge is inside, on a right or
    // bottom edge outside.
    virtual bool ContainsPoint(const float* ownerX, const float* ownerY, const float* px,
                               const float* py) = 0;
    // Strict on all four sides: rectangles that only touch do not overlap.
    virtual bool OverlapsRect(const float* ownerX, const float* ownerY, const float* otherX,
                              const float* otherY, const struct Rect* r) = 0;
    // Each side places its own rectangles at its own position, so the
    // answer is the same whichever of the two shapes is asked.
    virtual bool Collides(const float* ownerX, const float* ownerY, const float* otherX,
                          const float* otherY, CollisionBase<float>* other) = 0;

protected:
    ~CollisionBase() = default;
};

template <class T, std::uint32_t N>
class CollisionRects;

// N rectangles and nothing else. All N always take part in every test: one
// left at zero size behaves as a point at its owner's position.
template <std::uint32_t N>
class CollisionRects<float, N> final : public CollisionBase<float> {
public:
    static_assert(N > 0);

    struct Rect* Rect(std::int32_t i) override { return &rects[i]; }
    std::uint32_t Count() override { return N; }

    // The positions and the other rectangle's placed sides are read once:
    // the same sums as side by side, so the same results.
    bool ContainsPoint(const float* ownerX, const float* ownerY, const float* px,
                       const float* py) override {
        const float ox = *ownerX, oy = *ownerY, x = *px, y = *py;
        for (const struct Rect& r : rects) {
            if ((x >= r.left + ox) & (x < r.right + ox) & (y >= r.top + oy) & (y < r.bottom + oy)) {
                return true;
            }
        }
        return false;
    }

    bool OverlapsRect(const float* ownerX, const float* ownerY, const float* otherX,
                      const float* otherY, const struct Rect* other) override {
        const float ox = *ownerX, oy = *ownerY;
        const float left = other->left + *otherX, right = other->right + *otherX;
        const float top = other->top + *otherY, bottom = other->bottom + *otherY;
        for (const struct Rect& r : rects) {
            if ((r.left + ox < right) & (left < r.right + ox) & (r.top + oy < bottom) & (top < r.bottom + oy)) {
                return true;
            }
        }
        return false;
    }

    bool Collides(const float* ownerX, const float* ownerY, const float* otherX, const float* otherY,
                  CollisionBase<float>* other) override {
        for (const struct Rect& r : rects) {
            if (other->OverlapsRect(otherX, otherY, ownerX, ownerY, &r)) {
                return true;
            }
        }
        return false;
    }

    struct Rect rects[N] = {};
};

// A square of half-side `half` round its owner's position.
inline CollisionRects<float, 1> SquareShape(float half) {
    CollisionRects<float, 1> shape;
    shape.rects[0] = {-half, -half, half, half};
    return shape;
}

// The shapes the game has, from single rectangles to the largest boss body.
extern template class CollisionRects<float, 1>;
extern template class CollisionRects<float, 3>;
extern template class CollisionRects<float, 4>;
extern template class CollisionRects<float, 5>;
extern template class CollisionRects<float, 7>;
extern template class CollisionRects<float, 8>;
extern template class CollisionRects<float, 16>;
extern template class CollisionRects<float, 32>;
extern template class CollisionRects<float, 129>;
