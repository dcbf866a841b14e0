// The desktop's way through a scene's buttons: arrow keys (or a gamepad's d-pad)
// move a glowing frame from button to button, Enter or Space (or the south face
// button) presses the framed one. Only buttons a finger could press now take
// part: shown, not covered, inside their scroll view, interactable and open to
// the keys' focus.
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "content/interface/key_focus.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"

namespace content {

namespace {

using engine::Vec2;

/// Over every panel and pop-up, the platform's overlays included, so the frame shows round their buttons too.
constexpr int frame_canvas_order = 31000;
/// Canvas units between a button's edge and the frame's: the glow's ring sits 12 units inside its
/// picture's edge, so it rings the button 6 units out.
constexpr float frame_margin = 18.0f;

struct Candidate {
    engine::Button* button;
    /// Its rectangle in canvas units.
    engine::UiRect rect;
};

/// Every button a finger at its centre would press now. The lists keep their storage from frame to
/// frame, so a steady frame allocates nothing.
struct PressableButtons {
    std::vector<engine::Canvas*> canvases;
    std::vector<engine::UiElement> elements;
    std::vector<Candidate> found;

    const std::vector<Candidate>& of(const engine::UiSystem& ui) {
        found.clear();
        // Most frames of a ride show no button for the keys: no walk of the whole UI for them.
        if (ui.key_focusable_buttons() == 0) return found;
        ui.canvases_in_draw_order(canvases);
        elements.clear();
        engine::collect_elements(canvases, elements);
        for (const engine::UiElement& element : elements) {
            auto* button = element.graphic->object().get_component<engine::Button>();
            if (!button || !button->key_focusable() || !button->interactable_in_hierarchy()) continue;
            const engine::Graphic* hit = engine::UiSystem::hit_test(element.canvas->to_screen(element.rect).center(), elements);
            if (!hit || engine::find_in_parents<engine::Button>(hit->object()) != button) continue;
            found.push_back({button, element.rect});
        }
        return found;
    }
};

/// The candidate nearest `from` in `direction`, favouring those straight ahead; null when none lies that way.
engine::Button* next_in_direction(const std::vector<Candidate>& candidates, const engine::UiRect& from, Vec2 direction) {
    engine::Button* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        const Vec2 offset = candidate.rect.center() - from.center();
        const float ahead = glm::dot(offset, direction);
        const float aside = std::abs(glm::dot(offset, Vec2(-direction.y, direction.x)));
        // Within a cone of about 63 degrees either side of the arrow: further round is another arrow's.
        if (ahead <= 1.0f || aside > 2.0f * ahead) continue;
        // Twice as far to the side weighs as much as straight ahead: rows and columns win over diagonals.
        const float score = ahead + 2.0f * aside;
        if (score < best_score) {
            best_score = score;
            best = candidate.button;
        }
    }
    return best;
}

class KeyFocus : public engine::Behaviour {
public:
    engine::ObjectRef frame;
    /// Frame a button as soon as there is one, so a panel that pops up can be answered with one key.
    bool frame_at_once = false;

    void on_frame_step() override {
        engine::Input* input = engine().module<engine::Input>();
        engine::UiSystem* ui = engine().module<engine::UiSystem>();
        if (!input || !ui) return;
        const std::optional<Vec2> step = direction(*input);
        const bool press = input->key_pressed(engine::Key::enter) || input->key_pressed(engine::Key::space) ||
                           input->gamepad_button_pressed(engine::GamepadButton::south);

        const std::vector<Candidate>& candidates = pressable_.of(*ui);
        const Candidate* current = find(candidates, focused_.get());
        if (step || (frame_at_once && !current)) current = move(candidates, current, step.value_or(Vec2(0.0f)));
        if (press && current) ui->click(current->button->object());
        show_frame(current);
    }

private:
    std::optional<Vec2> direction(const engine::Input& input) const {
        using engine::GamepadButton;
        using engine::Key;
        const auto pressed = [&](Key key, GamepadButton button) {
            return input.key_pressed(key) || input.gamepad_button_pressed(button);
        };
        if (pressed(Key::left, GamepadButton::dpad_left)) return Vec2(-1.0f, 0.0f);
        if (pressed(Key::right, GamepadButton::dpad_right)) return Vec2(1.0f, 0.0f);
        if (pressed(Key::up, GamepadButton::dpad_up)) return Vec2(0.0f, 1.0f);
        if (pressed(Key::down, GamepadButton::dpad_down)) return Vec2(0.0f, -1.0f);
        return std::nullopt;
    }

    static const Candidate* find(const std::vector<Candidate>& candidates, const engine::Button* button) {
        for (const Candidate& candidate : candidates) {
            if (candidate.button == button) return &candidate;
        }
        return nullptr;
    }

    /// The first arrow frames the button nearest the middle of the screen, a zero step the first one built
    /// (a panel's way on comes first); later steps move from it, a zero one stays.
    const Candidate* move(const std::vector<Candidate>& candidates, const Candidate* current, Vec2 step) {
        engine::Button* chosen = nullptr;
        if (current) {
            if (step == Vec2(0.0f)) return current;
            chosen = next_in_direction(candidates, current->rect, step);
            if (!chosen) return current;
        } else if (step == Vec2(0.0f)) {
            if (candidates.empty()) return nullptr;
            chosen = candidates.front().button;
        } else {
            float nearest = std::numeric_limits<float>::max();
            for (const Candidate& candidate : candidates) {
                // The middle of the 1920 by 1080 reference canvas.
                const Vec2 offset = candidate.rect.center() - Vec2(960.0f, 540.0f);
                if (glm::dot(offset, offset) < nearest) {
                    nearest = glm::dot(offset, offset);
                    chosen = candidate.button;
                }
            }
        }
        focused_ = chosen;
        return find(candidates, chosen);
    }

    void show_frame(const Candidate* current) {
        engine::Object* shown = frame.get();
        if (!shown) return;
        shown->set_active(current != nullptr);
        if (!current) return;
        auto* rect = shown->get_component<engine::RectTransform>();
        rect->set_anchored_position(current->rect.min - Vec2(frame_margin));
        rect->set_size_delta(current->rect.size + Vec2(2.0f * frame_margin));
    }

    engine::Ref<engine::Button> focused_;
    PressableButtons pressable_;
};

/// The theme's glow round a box anchored at the canvas's bottom-left corner.
engine::Object& add_frame(engine::Engine& engine) {
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Focus Canvas", frame_canvas_order);
    engine::ui::RectDef box;
    box.anchor_min = box.anchor_max = box.pivot = Vec2(0.0f);
    engine::Object& frame = engine::ui::panel(canvas.object(), "FocusFrame", box);
    engine::ui::image(frame, "Glow", engine::ui::fill(), engine::ui::theme::focus_sprite, engine::ui::theme::focus_colour)
        .set_raycast_target(false);
    frame.set_active(false);
    return frame;
}

}  // namespace

void add_key_focus(engine::Engine& engine, KeyFocusStart start) {
    engine::Object& frame = add_frame(engine);
    KeyFocus& focus = engine.world().create("KeyFocus").add_component<KeyFocus>();
    focus.frame = frame;
    focus.frame_at_once = start == KeyFocusStart::at_once;
}

}  // namespace content
