/*
 * Works out the single colour that stands for two stacked veils, and the rectangles outside a box
 * where that colour can replace them.
 */
#include "engine/render/veil_merge.h"

namespace engine {

Vec4 combined_veil(const Vec4& under, const Vec4& over) {
    const float alpha = over.a + under.a * (1.0f - over.a);
    if (alpha <= 0.0f) return Vec4(0.0f);
    // Divided by alpha because the colour is not premultiplied: white at 0.5 under black at 0.5
    // gives alpha 0.75 and grey 0.25 / 0.75, a third.
    const Vec3 colour = (Vec3(over) * over.a + Vec3(under) * under.a * (1.0f - over.a)) / alpha;
    return Vec4(colour, alpha);
}

std::array<UiRect, 4> around(const UiRect& box, const UiRect& screen) {
    const UiRect inside = box.intersect(screen);
    if (inside.empty()) return {screen, UiRect{}, UiRect{}, UiRect{}};
    const float top = inside.min.y;
    const float bottom = inside.max().y;
    return {UiRect{screen.min, Vec2(screen.size.x, top - screen.min.y)},
            UiRect{Vec2(screen.min.x, bottom), Vec2(screen.size.x, screen.max().y - bottom)},
            UiRect{Vec2(screen.min.x, top), Vec2(inside.min.x - screen.min.x, inside.size.y)},
            UiRect{Vec2(inside.max().x, top), Vec2(screen.max().x - inside.max().x, inside.size.y)}};
}

}  // namespace engine
