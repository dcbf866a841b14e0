/*
 * Builds a modal card with two buttons and reports which one the player pressed. The first show()
 * builds the objects and later ones reuse them, so showing and hiding only switch the panel's
 * active state. Both buttons lead to choose(), which closes the form and hands the answer to the
 * callback stored by show().
 */
#include "platform/consent/consent_form.h"

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace platform {

namespace {

using engine::Vec2;
using engine::Vec4;

namespace theme = engine::ui::theme;


// Canvas units on the 1920 x 1080 reference canvas.
constexpr Vec2 card_size{1360.0f, 820.0f};
constexpr Vec2 body_size{1180.0f, 440.0f};
constexpr Vec2 choice_size{460.0f, 120.0f};
// The choices sit at x = -260 and x = 260, so their centres are 520 apart; at 460 wide, that
// leaves a gap of 60 between them.
constexpr float choices_x = 260.0f;
constexpr float choices_y = -300.0f;

constexpr const char* title = "Adverts and your data";
constexpr const char* explanation =
    "Nocturne is free to play because it shows adverts from two advertising partners. With your "
    "consent, they may use data from this device to choose the adverts you see and to measure them.\n\n"
    "If you do not consent, the game requests no adverts, and asks you again the next time you "
    "play.\n\n"
    "Either way, the game keeps a record on this device of what happens in play (levels, buttons, "
    "adverts shown) to help us improve it.";

engine::Button& choice_button(engine::Object& parent, const std::string& name, float x, const std::string& label) {
    // Both choices look alike: neither is the "right" answer.
    return theme::button(parent, name, engine::ui::at({0.5f, 0.5f}, {x, choices_y}, choice_size), label, theme::Tone::quiet);
}

}  // namespace

ConsentForm::ConsentForm(engine::World& world) : world_(world) {}

void ConsentForm::build() {
    engine::Canvas& canvas = engine::ui::canvas(world_, "ConsentForm", sort_order);
    canvas.object().set_persistent(true);
    canvas_ = canvas.object();

    engine::Object& panel = engine::ui::panel(canvas.object(), "ConsentPanel");
    panel_ = panel;
    engine::ui::image(panel, "ConsentBlocker", engine::ui::fill(), {}, theme::shade_colour);
    engine::Object& card = theme::card(panel, "ConsentCard", engine::ui::at({0.5f, 0.5f}, Vec2(0.0f), card_size)).object();
    theme::title(card, "ConsentTitle", engine::ui::at({0.5f, 0.5f}, {0.0f, 320.0f}, {1200.0f, 100.0f}), title);
    theme::body(card, "ConsentText", engine::ui::at({0.5f, 0.5f}, {0.0f, 20.0f}, body_size), explanation, 36.0f)
        .set_alignment(engine::TextAlignment::middle_left);
    // Both listeners capture this, so the form must stay alive and at the same address for as long
    // as the buttons can be pressed.
    choice_button(card, "ConsentRefuseButton", -choices_x, "Do not consent").on_click().add_listener([this] {
        choose(false);
    });
    choice_button(card, "ConsentAgreeButton", choices_x, "Consent").on_click().add_listener([this] { choose(true); });
}

void ConsentForm::show(Choice on_choice) {
    if (!canvas_) build();
    // Showing again while the form is open replaces the waiting callback, and the earlier one is
    // not called.
    on_choice_ = std::move(on_choice);
    panel_->set_active(true);
}

// Closes the panel without answering: the stored callback stays where it is. Before the first
// show() there is no panel and this does nothing.
void ConsentForm::hide() {
    if (panel_) panel_->set_active(false);
}

bool ConsentForm::showing() const { return panel_ && panel_->active_in_hierarchy(); }

void ConsentForm::choose(bool consented) {
    hide();
    // Taken out first: the choice may show the form again.
    Choice on_choice = std::move(on_choice_);
    // A moved-from std::function may still hold something, so it is cleared explicitly.
    on_choice_ = nullptr;
    if (on_choice) on_choice(consented);
}

}  // namespace platform
