// The background renderer: every object of the view drawn by its kind.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "stage/BackGroundView.h"

namespace {

// The stretched copies of the background image, all with one signature:
// source, destination, destination rectangle, source rectangle.
using Copy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int, int, int);

enum class Size : std::uint8_t {
    Scaled,  // the rectangle divided by the depth
    Fixed,   // the rectangle's own size, centred on the projected point
    Pixel,   // one pixel at the projected point, without the scroll offset
    Light,   // fixed, with the lens flare
};

struct KindRow {
    Size size;
    bool animated;
    Copy copy;
};

constexpr KindRow kKinds[] = {
    {Size::Scaled, false, &DIB4::StretchBlitOpaque},   // 0
    {Size::Scaled, false, &DIB4::StretchBlit},         // 1: index 0 transparent
    {Size::Scaled, false, &DIB4::StretchBlitAdditive}, // 2
    {Size::Fixed, false, &DIB4::StretchBlitOpaque},    // 3
    {Size::Fixed, false, &DIB4::StretchBlit},          // 4
    {Size::Fixed, false, &DIB4::StretchBlitAdditive},  // 5
    {Size::Scaled, true, &DIB4::StretchBlitOpaque},    // 6
    {Size::Scaled, true, &DIB4::StretchBlit},          // 7
    {Size::Scaled, true, &DIB4::StretchBlitAdditive},  // 8
    {Size::Fixed, true, &DIB4::StretchBlitOpaque},     // 9
    {Size::Fixed, true, &DIB4::StretchBlit},           // 10
    {Size::Fixed, true, &DIB4::StretchBlitAdditive},   // 11
    {Size::Pixel, false, nullptr},                     // 12
    {Size::Light, false, &DIB4::StretchBlitAdditive},  // 13
};
constexpr std::uint32_t kKindCount = sizeof kKinds / sizeof kKinds[0];

// The four flare sprites on the line from the light through the screen
// centre: `steps` thirds of the way from the light toward the centre, drawn
// at scale / divisor times the flare rectangle.
struct FlareRow {
    int steps;
    int scale;
    int divisor;
};
constexpr FlareRow kFlares[] = {{1, 1, 2}, {2, 1, 1}, {4, 2, 1}, {5, 3, 1}};

constexpr float kCentreX = GameState::kScreenWidth / 2;
constexpr float kCentreY = GameState::kScreenHeight / 2;

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// A rectangle's top left from its centre and its size, halves truncated.
std::int32_t CornerOf(float centre, std::int64_t size) {
    return ClampToInt32(std::int64_t{TruncToInt32(centre)} - size / 2);
}

class Painter {
public:
    explicit Painter(const BackGroundView& view)
        : view_(view), gs_(GameState::Instance()), source_(&gs_.backImage), screen_(&gs_.screen) {
        const PlayState& play = gs_.play;
        offX_ = (play.scroll + play.shakeX) - 16.0f;
        offY_ = play.shakeY;
    }

    void Paint(const BackGroundObject& o) const {
        const KindRow& row = kKinds[o.kind];
        std::int32_t srcX = o.srcX;
        std::int32_t srcY = o.srcY;
        if (row.animated) {
            CellCorner(o, srcX, srcY);
        }
        switch (row.size) {
            case Size::Scaled: {
                const float dw = static_cast<float>(o.width) / o.depth + 0.5f;
                const float dh = static_cast<float>(o.height) / o.depth + 0.5f;
                const float left = o.screenX - dw * 0.5f - offX_;
                const float top = o.screenY - dh * 0.5f - offY_;
                if (Finite(dw, dh) && Finite(left, top)) {
                    row.copy(source_, screen_, TruncToInt32(left), TruncToInt32(top), TruncToInt32(dw),
                             TruncToInt32(dh), srcX, srcY, o.width, o.height);
                }
                break;
            }
            case Size::Fixed:
            case Size::Light: {
                const float sx = o.screenX - offX_;
                const float sy = o.screenY - offY_;
                if (!Finite(sx, sy)) {
                    break;
                }
                row.copy(source_, screen_, CornerOf(sx, o.width), CornerOf(sy, o.height), o.width, o.height, srcX,
                         srcY, o.width, o.height);
                if (row.size == Size::Light) {
                    DrawFlare(sx, sy);
                }
                break;
            }
            case Size::Pixel:
                if (Finite(o.screenX, o.screenY)) {
                    DIB4::SetPixel(screen_, TruncToInt32(o.screenX), TruncToInt32(o.screenY),
                                   static_cast<std::uint8_t>(o.srcX & 0xFF));
                }
                break;
        }
    }

private:
    // The current cell of an animation: life counts down, so the cells run
    // in descending order, each for framesPerCell frames. The cells lie in
    // a grid of cellCount / rows columns, at least one: a script may give
    // fewer cells than rows.
    void CellCorner(const BackGroundObject& o, std::int32_t& srcX, std::int32_t& srcY) const {
        const int perCell = view_.framesPerCell;
        const int period = perCell * view_.cellCount;
        int phase = o.life % period;
        if (phase < 0) {
            phase += period;
        }
        const int cell = phase / perCell;
        const int columns = std::max(1, view_.cellCount / view_.rows);
        srcX = ClampToInt32(std::int64_t{o.srcX} + std::int64_t{o.width} * (cell % columns));
        srcY = ClampToInt32(std::int64_t{o.srcY} + std::int64_t{o.height} * (cell / columns));
    }

    // Only for a light strictly inside the screen.
    void DrawFlare(float sx, float sy) const {
        if (!(sx > 0.0f && sx < GameState::kScreenWidth && sy > 0.0f && sy < GameState::kScreenHeight)) {
            return;
        }
        const BackGroundView::Flare& flare = view_.flare;
        const float stepX = (sx - kCentreX) / 3.0f;
        const float stepY = (sy - kCentreY) / 3.0f;
        for (const FlareRow& f : kFlares) {
            const std::int64_t w = std::int64_t{flare.width} * f.scale / f.divisor;
            const std::int64_t h = std::int64_t{flare.height} * f.scale / f.divisor;
            const float cx = sx - static_cast<float>(f.steps) * stepX;
            const float cy = sy - static_cast<float>(f.steps) * stepY;
            DIB4::StretchBlitAdditive(source_, screen_, CornerOf(cx, w), CornerOf(cy, h), ClampToInt32(w),
                                      ClampToInt32(h), flare.srcX, flare.srcY, flare.width, flare.height);
        }
    }

    const BackGroundView& view_;
    GameState& gs_;
    const DIB4* source_;
    DIB4* screen_;
    float offX_;
    float offY_;
};

}  // namespace

void BackGroundView::Draw() const {
    GameState& gs = GameState::Instance();
    static_assert(sizeof gs.screen.palette == sizeof gs.backImage.palette);
    std::memcpy(gs.screen.palette, gs.backImage.palette, sizeof gs.screen.palette);
    const Painter painter(*this);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        // The kind compared unsigned, so negative kinds are skipped too.
        if (static_cast<std::uint32_t>(it->kind) >= kKindCount || !(it->depth > 0.0f)) {
            continue;
        }
        painter.Paint(*it);
    }
}
