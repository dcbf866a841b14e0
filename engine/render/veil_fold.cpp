/*
 * Walks a draw list from its last item to its first, carrying the combined effect of the veils
 * passed so far, so one pass gives a tint to each item.
 */
#include "engine/render/veil_fold.h"

#include "engine/ui/draw_item.h"

namespace engine {

Tint tint_of(const Vec4& colour) { return Tint{Vec3(colour) * colour.a, 1.0f - colour.a}; }

Tint then(const Tint& under, const Tint& over) { return Tint{under.add * over.keep + over.add, under.keep * over.keep}; }

bool is_veil(const DrawItem& item, const UiRect& screen) {
    return item.kind == DrawKind::image && item.texture.empty() && item.colour.a > 0.0f && item.colour.a < 1.0f &&
           item.rect.intersect(item.clip).intersect(screen) == screen;
}

Tint fold_veils(const std::vector<const DrawItem*>& items, const UiRect& screen, std::vector<Tint>& tints) {
    tints.resize(items.size());
    Tint later;
    for (std::size_t i = items.size(); i-- > 0;) {
        tints[i] = later;
        // The veil goes in as `under` because the gathered ones are drawn after it; two black
        // veils of alpha 0.5 leave keep at 0.25.
        if (is_veil(*items[i], screen)) later = then(tint_of(items[i]->colour), later);
    }
    return later;
}

}  // namespace engine
