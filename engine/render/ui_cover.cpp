#include "engine/render/ui_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/render/bitmap.h"
#include "engine/ui/draw_item.h"

namespace engine {

namespace {

// Half a step of 8-bit colour: less than this let through cannot change a rounded pixel.
constexpr float unseen = 0.5f / 255.0f;

/// The part of an image drawn with the full alpha of its colour, or an empty rectangle.
UiRect solid_part(const DrawItem& item, const UiTextureMap& textures, TextureSolidityMap& solidity) {
    if (item.kind != DrawKind::image) return {};
    UiRect solid = item.rect;
    const bool stretched = item.border.x <= 0.0f && item.border.y <= 0.0f;
    if (!stretched && item.plain_middle) {
        // Drawn from its colours, whatever the picture holds there.
        if (std::min(item.plain_middle->top.a, item.plain_middle->bottom.a) < 1.0f - unseen) return {};
        solid.min += item.border;
        solid.size -= 2.0f * item.border;
        return solid.intersect(item.clip);
    }
    if (!item.texture.empty()) {
        auto known = solidity.find(item.texture);
        if (known == solidity.end()) {
            // A name with no texture draws white, stretched: solid, but better not to count on it.
            const auto found = textures.find(item.texture);
            const TextureSolidity measured = found != textures.end() && found->second
                                                 ? measure_solidity(found->second->bitmap())
                                                 : TextureSolidity{};
            known = solidity.emplace(std::string(item.texture), measured).first;
        }
        const TextureSolidity& texture = known->second;
        if (texture.inset < 0) return {};
        // Filtering reaches half a texel across the border, so the solid texels must start one inside it.
        if (stretched) {
            if (texture.inset > 0) return {};
        } else {
            const float border_x = item.border_uv.x * static_cast<float>(texture.width);
            const float border_y = item.border_uv.y * static_cast<float>(texture.height);
            if (static_cast<float>(texture.inset + 1) > std::min(border_x, border_y)) return {};
            solid.min += item.border;
            solid.size -= 2.0f * item.border;
        }
    }
    return solid.intersect(item.clip);
}

}  // namespace

TextureSolidity measure_solidity(const Bitmap& bitmap) {
    TextureSolidity solidity{bitmap.width(), bitmap.height(), -1};
    // The smallest inset whose centre is all solid: grow it past every texel that is not.
    const int half = std::min(bitmap.width(), bitmap.height()) / 2;
    int inset = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y).a == 255) continue;
            const int from_edge = std::min({x, y, bitmap.width() - 1 - x, bitmap.height() - 1 - y});
            inset = std::max(inset, from_edge + 1);
        }
    }
    if (inset < half) solidity.inset = inset;
    return solidity;
}

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

PixelRectPieces pieces_outside(const PixelRect& whole, const PixelRect& hole) {
    const PixelRect cut = overlap(whole, hole);
    PixelRectPieces pieces;
    const auto add = [&](int x, int y, int width, int height) {
        if (width > 0 && height > 0) pieces.rects[static_cast<std::size_t>(pieces.count++)] = PixelRect{x, y, width, height};
    };
    if (cut.width == 0 || cut.height == 0) {
        add(whole.x, whole.y, whole.width, whole.height);
        return pieces;
    }
    const int x0 = cut.x;
    const int y0 = cut.y;
    const int x1 = cut.x + cut.width;
    const int y1 = cut.y + cut.height;
    add(whole.x, whole.y, whole.width, y0 - whole.y);
    add(whole.x, y1, whole.width, whole.y + whole.height - y1);
    add(whole.x, y0, x0 - whole.x, y1 - y0);
    add(x1, y0, whole.x + whole.width - x1, y1 - y0);
    return pieces;
}

const PixelRect* largest(const std::vector<PixelRect>& rects) {
    const auto area = [](const PixelRect& r) { return static_cast<long long>(r.width) * r.height; };
    const auto found = std::max_element(rects.begin(), rects.end(),
                                        [&](const PixelRect& a, const PixelRect& b) { return area(a) < area(b); });
    return found == rects.end() ? nullptr : &*found;
}

void UiCover::find_hidden(const std::vector<const DrawItem*>& items, const UiTextureMap& textures,
                          TextureSolidityMap& solidity, int width, int height, std::vector<PixelRect>& hidden,
                          std::vector<UiSolid>& solids) {
    hidden.clear();
    solids.clear();
    const int columns = width / cell_pixels;
    const int rows = height / cell_pixels;
    if (columns <= 0 || rows <= 0) return;
    through_.assign(static_cast<std::size_t>(columns * rows), 1.0f);
    bool any = false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem* item = items[index];
        const float alpha = std::min(item->colour.a, 1.0f);
        if (alpha <= 0.0f) continue;
        const UiRect solid = solid_part(*item, textures, solidity);
        if (solid.empty()) continue;
        if (1.0f - alpha < unseen) {
            // Only the pixels it covers whole: an edge pixel is blended with what is below.
            const int left = std::max(static_cast<int>(std::ceil(solid.min.x)), 0);
            const int top = std::max(static_cast<int>(std::ceil(solid.min.y)), 0);
            const int right = std::min(static_cast<int>(std::floor(solid.max().x)), width);
            const int bottom = std::min(static_cast<int>(std::floor(solid.max().y)), height);
            if (left < right && top < bottom) solids.push_back(UiSolid{index, PixelRect{left, height - bottom, right - left, bottom - top}});
        }
        // Only the cells the solid part covers whole.
        const int x0 = std::max(static_cast<int>(std::ceil(solid.min.x / cell_pixels)), 0);
        const int y0 = std::max(static_cast<int>(std::ceil(solid.min.y / cell_pixels)), 0);
        const int x1 = std::min(static_cast<int>(std::floor(solid.max().x / cell_pixels)), columns);
        const int y1 = std::min(static_cast<int>(std::floor(solid.max().y / cell_pixels)), rows);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) through_[static_cast<std::size_t>(y * columns + x)] *= 1.0f - alpha;
        }
        any = any || (x0 < x1 && y0 < y1);
    }
    if (!any) return;
    // Runs of hidden cells along each row, joined with the same run on the rows below.
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < columns) {
            const auto hides = [&](int cx, int cy) { return through_[static_cast<std::size_t>(cy * columns + cx)] < unseen; };
            if (!hides(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < columns && hides(end, y)) ++end;
            // A run the row above already took is part of a rectangle found before.
            const auto full_run = [&](int cy) {
                for (int cx = x; cx < end; ++cx) {
                    if (!hides(cx, cy)) return false;
                }
                return (x == 0 || !hides(x - 1, cy)) && (end == columns || !hides(end, cy));
            };
            if (y > 0 && full_run(y - 1)) {
                x = end;
                continue;
            }
            int bottom = y + 1;
            while (bottom < rows && full_run(bottom)) ++bottom;
            hidden.push_back(PixelRect{x * cell_pixels, height - bottom * cell_pixels, (end - x) * cell_pixels,
                                       (bottom - y) * cell_pixels});
            x = end;
        }
    }
}

}  // namespace engine
