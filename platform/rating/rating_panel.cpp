/*
 * Builds a modal card of star buttons once and afterwards only switches its parts on and off. A
 * press on a star goes through choose(), which keeps the count and recolours the row, and Send
 * later hands that count to the owner's callback. The panel never closes itself on a press: the
 * owner answers the callbacks by calling hide() or show_thanks(). show() has to come before
 * show_thanks(), because the object references are empty until the first build.
 */
#include "platform/rating/rating_panel.h"

#include <fmt/format.h>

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

const Vec4 lit_star_colour{1.0f, 0.8f, 0.15f, 1.0f};
const Vec4 unlit_star_colour{0.35f, 0.35f, 0.4f, 1.0f};
const Vec4 unusable_colour{0.3f, 0.3f, 0.3f, 1.0f};
const Vec4 dark_text{0.05f, 0.05f, 0.05f, 1.0f};

// Canvas units on the 1920 x 1080 reference canvas.
constexpr Vec2 card_size{1100.0f, 640.0f};
constexpr float star_size = 150.0f;
// Centre to centre: 150 wide stars leave gaps of 40, and the row of five spans 4 * 190 + 150 = 910
// of the card's 1100.
constexpr float star_spacing = 190.0f;
constexpr float stars_y = 40.0f;
constexpr Vec2 button_size{360.0f, 120.0f};
constexpr float buttons_y = -200.0f;
// Half the distance between the two button centres: at 360 wide their inner edges lie at -30 and
// 30, a gap of 60.
constexpr float buttons_x = 210.0f;

engine::Button& labelled_button(engine::Object& parent, const std::string& name, Vec2 position, Vec2 size,
                                const std::string& label, theme::Tone tone) {
    return theme::button(parent, name, engine::ui::at({0.5f, 0.5f}, position, size), label, tone);
}

}  // namespace

RatingPanel::RatingPanel(engine::World& world, int sort_order, Actions actions)
    : world_(world), sort_order_(sort_order), actions_(std::move(actions)) {}

void RatingPanel::build() {
    engine::Canvas& canvas = engine::ui::canvas(world_, "RatingPrompt", sort_order_);
    canvas.object().set_persistent(true);
    canvas_ = canvas.object();

    engine::Object& panel = engine::ui::panel(canvas.object(), "RatingPanel");
    panel_ = panel;
    engine::ui::image(panel, "RatingBlocker", engine::ui::fill(), {}, theme::shade_colour);
    engine::Object& card = theme::card(panel, "RatingCard", engine::ui::at({0.5f, 0.5f}, Vec2(0.0f), card_size)).object();
    theme::title(card, "RatingTitle", engine::ui::at({0.5f, 0.5f}, {0.0f, 220.0f}, {1000.0f, 100.0f}),
                 "How do you like the game?");

    engine::Object& choices = engine::ui::panel(card, "RatingChoices");
    choices_ = choices;
    for (int star = 1; star <= max_stars; ++star) {
        // Star 1 lands at -380 and star 5 at 380. The 3 is the middle of max_stars = 5, so the two
        // must change together.
        const float x = (static_cast<float>(star) - 3.0f) * star_spacing;  // star 3 in the middle
        engine::Button& button = labelled_button(choices, fmt::format("RatingStar{}", star), {x, stars_y},
                                                 Vec2(star_size), std::to_string(star), theme::Tone::quiet);
        button.object().find_child("Text")->get_component<engine::Text>()->set_colour(dark_text);
        // The star number is captured by value, since the loop variable is gone by the time of a
        // press. The listeners also hold this, so the panel must stay at the same address while
        // its buttons exist.
        button.on_click().add_listener([this, star] { choose(star); });
        stars_[static_cast<std::size_t>(star - 1)] = button.object().get_component<engine::Image>();
    }
    engine::Button& not_now = labelled_button(choices, "RatingNotNowButton", {-buttons_x, buttons_y}, button_size,
                                              "Not now", theme::Tone::quiet);
    not_now.on_click().add_listener([this] { actions_.not_now(); });
    engine::Button& send = labelled_button(choices, "RatingSendButton", {buttons_x, buttons_y}, button_size, "Send",
                                           theme::Tone::action);
    // Reads the count at the moment of the press, not the 0 it holds while building.
    send.on_click().add_listener([this] { actions_.send(chosen_stars_); });
    send_ = send;

    engine::Text& thanks =
        engine::ui::text(card, "RatingThanks", engine::ui::at({0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 200.0f}),
                         "Thank you for your rating!", 56.0f);
    thanks.set_colour(theme::label_colour);
    thanks_ = thanks.object();
}

void RatingPanel::show() {
    if (!canvas_) build();
    // Must follow build(), as it reaches through the star and Send references. It also clears the
    // choice left from an earlier showing.
    choose(0);
    choices_->set_active(true);
    thanks_->set_active(false);
    panel_->set_active(true);
}

void RatingPanel::show_thanks() {
    choices_->set_active(false);
    thanks_->set_active(true);
}

void RatingPanel::hide() {
    // Before the first show() there is no panel object, and hiding does nothing.
    if (panel_) panel_->set_active(false);
}

bool RatingPanel::showing() const { return panel_ && panel_->active_in_hierarchy(); }

// With 3, stars 1 to 3 light up and 4 and 5 go dark; with 0 none is lit and Send cannot be
// pressed, so Send never reports 0 stars.
void RatingPanel::choose(int stars) {
    chosen_stars_ = stars;
    for (int star = 1; star <= max_stars; ++star) {
        stars_[static_cast<std::size_t>(star - 1)]->set_colour(star <= stars ? lit_star_colour : unlit_star_colour);
    }
    send_->set_interactable(stars > 0);
    send_->object().get_component<engine::Image>()->set_colour(stars > 0 ? theme::tone_colour(theme::Tone::action) : unusable_colour);
}

}  // namespace platform
