/*
 * Converts between stored placements, client areas and on-screen rectangles, all as plain
 * arithmetic with no state. A stored record is checked for a sane size first; fitting it to the
 * displays is a separate step, since RectFromPlacement knows nothing of them.
 */
#include "platform/PlacementRules.h"

#include <algorithm>

bool RectFromPlacement(const WindowPlacement& placement, PixelRect& out) {
    const WindowPlacement::Rect& r = placement.normalPosition;
    // Taken in 64 bits because the difference of two 32-bit edges can overflow 32.
    const std::int64_t width = static_cast<std::int64_t>(r.right) - r.left;
    const std::int64_t height = static_cast<std::int64_t>(r.bottom) - r.top;
    if (width <= 0 || height <= 0 || width > kMaxWindowExtent || height > kMaxWindowExtent) {
        return false;
    }
    // Positions that far out cannot be on any display; clamping brings the
    // window back, but the arithmetic must stay within int.
    constexpr std::int32_t kFar = 1 << 24;
    out.x = std::clamp(r.left, -kFar, kFar);
    out.y = std::clamp(r.top, -kFar, kFar);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

WindowPlacement PlacementFromRect(const PixelRect& normal, std::uint32_t showCmd) {
    WindowPlacement p;
    p.showCmd = showCmd;
    p.minPosition = {-1, -1};
    p.maxPosition = {-1, -1};
    p.normalPosition = {normal.x, normal.y, normal.x + normal.width, normal.y + normal.height};
    return p;
}

// The bar and the top frame both lie above the client: y 100, height 144, bar 20, frame top 30 and
// bottom 5 give y 50, height 199.
PixelRect OuterFromClient(const PixelRect& client, const WindowFrame& frame, int barHeight) {
    return {client.x - frame.left, client.y - barHeight - frame.top, client.width + frame.left + frame.right,
            client.height + barHeight + frame.top + frame.bottom};
}

namespace {
std::int64_t OverlapArea(const PixelRect& a, const PixelRect& b) {
    const std::int64_t w = std::min<std::int64_t>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const std::int64_t h = std::min<std::int64_t>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: two negative gaps would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

PixelRect ClampToDisplays(const PixelRect& rect, const std::vector<PixelRect>& displays) {
    if (displays.empty()) {
        return rect;
    }
    const PixelRect* best = &displays.front();
    std::int64_t bestArea = 0;
    for (const PixelRect& d : displays) {
        const std::int64_t area = OverlapArea(rect, d);
        // Strictly greater, so a tie keeps the earlier display and no overlap keeps the first.
        if (area > bestArea) {
            bestArea = area;
            best = &d;
        }
    }
    const PixelRect& d = *best;
    PixelRect out = rect;
    // Shrinking comes first: std::clamp needs its upper bound not below its lower one. On a
    // display 1920 wide at 0, x 1900 with width 200 becomes 1720.
    out.width = std::min(rect.width, d.width);
    out.height = std::min(rect.height, d.height);
    out.x = std::clamp(rect.x, d.x, d.x + d.width - out.width);
    out.y = std::clamp(rect.y, d.y, d.y + d.height - out.height);
    return out;
}
