/*
 * Registers the canvas with the UI system while it is attached, and converts between screen pixels
 * with y down and canvas units with y up. The conversions share one scale, worked out from the
 * current screen size on each call, so a resized screen needs no update here.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::on_attached() {
    system_ = engine().module<UiSystem>();
    if (system_) system_->add_canvas(*this);
}

void Canvas::on_detached() {
    if (system_) system_->remove_canvas(*this);
    system_ = nullptr;
}

Vec2 Canvas::screen_size() const { return system_ ? system_->screen_size() : reference_resolution_; }

float Canvas::scale_factor() const {
    const Vec2 screen = screen_size();
    // A zero or negative size has no usable logarithm, and a zero scale would break the divisions
    // by it below.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference_resolution_.x <= 0.0f || reference_resolution_.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms makes a screen twice as wide and half as tall come out at scale 1.
    const double log_width = std::log2(double(screen.x) / reference_resolution_.x);
    const double log_height = std::log2(double(screen.y) / reference_resolution_.y);
    // At match 0.5, a 3840×1080 screen against 1920×1080 has logarithms 1 and 0, giving 2^0.5,
    // about 1.41.
    return float(std::exp2(log_width + (log_height - log_width) * match_));
}

Vec2 Canvas::size() const { return screen_size() / scale_factor(); }

Vec2 Canvas::screen_to_canvas(Vec2 screen_position) const {
    const float scale = scale_factor();
    return Vec2(screen_position.x / scale, (screen_size().y - screen_position.y) / scale);
}

Vec2 Canvas::canvas_to_screen(Vec2 canvas_position) const {
    const float scale = scale_factor();
    return Vec2(canvas_position.x * scale, screen_size().y - canvas_position.y * scale);
}

UiRect Canvas::to_screen(const UiRect& canvas_rect) const {
    const float scale = scale_factor();
    // Flipping y turns the rectangle's highest canvas edge into its smallest screen y, so the
    // corner is taken from max y.
    const Vec2 top_left = canvas_to_screen(Vec2(canvas_rect.min.x, canvas_rect.max().y));
    return UiRect{top_left, canvas_rect.size * scale};
}

bool Canvas::is_root() const {
    for (const Object* up = object().parent(); up != nullptr; up = up->parent()) {
        if (up->get_component<Canvas>()) return false;
    }
    return true;
}

}  // namespace engine
