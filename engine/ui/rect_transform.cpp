/*
 * Works out UI rectangles on demand from anchors, pivot and offsets; nothing is cached, so
 * world_rect climbs the ancestors until it meets a root canvas or runs out of parents. The size
 * and position setters go by difference: they measure the current result and add what is missing
 * to the stored value.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine {

// On one axis, a parent from 0 to 800 with anchors 0.25 and 0.75, size delta 100, pivot 0.5 and
// anchored position 10 gives size 500, pivot at 410 and min 160.
UiRect RectTransform::place_in(const UiRect& parent) const {
    const Vec2 size = (anchor_max_ - anchor_min_) * parent.size + size_delta_;
    const Vec2 reference = parent.min + glm::mix(anchor_min_, anchor_max_, pivot_) * parent.size;
    const Vec2 pivot_position = reference + anchored_position_;
    return UiRect{pivot_position - pivot_ * size, size};
}

UiRect RectTransform::world_rect() const {
    if (const Canvas* canvas = own_root_canvas()) return UiRect{Vec2(0.0f), canvas->size()};
    const RectTransform* parent = parent_rect();
    return place_in(parent ? parent->world_rect() : UiRect{});
}

UiRect RectTransform::rect() const {
    const Vec2 size = world_rect().size;
    return UiRect{-pivot_ * size, size};
}

// Size grows one for one with the size delta: asking for 300 when the size is 500 and the delta
// 100 makes the delta −100.
void RectTransform::set_size(Vec2 size) { size_delta_ += size - world_rect().size; }

Vec2 RectTransform::position() const {
    const UiRect world = world_rect();
    return world.min + pivot_ * world.size;
}

void RectTransform::set_position(Vec2 position) { anchored_position_ += position - this->position(); }

Vec2 RectTransform::local_position() const {
    const RectTransform* parent = parent_rect();
    return parent ? position() - parent->position() : position();
}

void RectTransform::set_local_position(Vec2 position) { anchored_position_ += position - local_position(); }

UiRect RectTransform::screen_rect() const {
    const Canvas* root = canvas();
    return root ? root->to_screen(world_rect()) : UiRect{};
}

RectTransform* RectTransform::parent_rect() const {
    for (const Object* up = object().parent(); up != nullptr; up = up->parent()) {
        if (auto* rect = up->get_component<RectTransform>()) return rect;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* outermost = nullptr;
    // Climbs to the top without stopping at the first canvas, so a nested canvas yields to the
    // outer one.
    for (const Object* up = &object(); up != nullptr; up = up->parent()) {
        if (auto* found = up->get_component<Canvas>()) outermost = found;
    }
    return outermost;
}

const Canvas* RectTransform::own_root_canvas() const {
    const Canvas* own = object().get_component<Canvas>();
    return own && own->is_root() ? own : nullptr;
}

}  // namespace engine
