/*
 * Decides whether a view is drawn whole or as the bands around one hidden rectangle. Each hidden
 * rectangle is clipped to the view first, so only the part that covers it counts, and the results
 * replace those of the previous call.
 */
#include "engine/render/view_parts.h"

#include <algorithm>

namespace engine {

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Widened before multiplying, so the product cannot overflow an int.
long long area(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

}  // namespace

void ViewParts::find(const PixelRect& view, const std::vector<PixelRect>& hidden) {
    parts.clear();
    cut_out = none;
    PixelRect largest;
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        const PixelRect inside = intersect(hidden[i], view);
        if (area(inside) > area(largest)) {
            largest = inside;
            cut_out = i;
        }
    }
    // Multiplying keeps the test in whole numbers: 400×300 in an 800×600 view is exactly a quarter
    // and is still cut out.
    if (cut_out == none || 4 * area(largest) < area(view)) {
        parts.push_back(view);
        cut_out = none;
        return;
    }
    // Full-width bands above and below, and the two beside it between them.
    const int view_right = view.x + view.width, view_top = view.y + view.height;
    const int right = largest.x + largest.width, top = largest.y + largest.height;
    const PixelRect bands[] = {{view.x, top, view.width, view_top - top},
                               {view.x, view.y, view.width, largest.y - view.y},
                               {view.x, largest.y, largest.x - view.x, largest.height},
                               {right, largest.y, view_right - right, largest.height}};
    for (const PixelRect& band : bands) {
        // Empty bands are dropped; when the hidden rectangle covers the whole view, `parts` ends
        // up empty.
        if (band.width > 0 && band.height > 0) parts.push_back(band);
    }
}

}  // namespace engine
