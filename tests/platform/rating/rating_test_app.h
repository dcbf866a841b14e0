#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "platform/rating/rating_prompt.h"
#include "tests/support/test_app.h"

namespace platform::testing {

/// Gaps that never hold a showing back, for tests about the panel itself.
inline RatingPromptSettings no_gaps() {
    RatingPromptSettings settings;
    settings.requests_between_prompts = 0;
    settings.real_seconds_between_prompts = 0.0;
    return settings;
}

/// The headless harness (in-memory store, device services that record links)
/// with the UI and the rating prompt plugged in, and a game scene "Game" whose
/// canvas has a button in the middle of the screen and one in a corner.
class RatingTestApp : public harness::TestApp {
public:
    explicit RatingTestApp(RatingPromptSettings settings = {})
        : ui_(engine().add_module<engine::UiSystem>(std::make_unique<engine::UiSystem>(engine()))),
          prompt_(add_rating_prompt(engine(), std::move(settings))) {
        add_scene("Game", 1, [this](engine::Engine& engine) {
            // A sort order well above 0, as a game's top panels might use.
            engine::Canvas& canvas = engine::ui::canvas(engine.world(), "GameCanvas", 100);
            engine::ui::button(canvas.object(), "GameButton",
                               engine::ui::at({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}))
                .on_click()
                .add_listener([this] { ++game_clicks; });
            engine::ui::button(canvas.object(), "GameCornerButton",
                               engine::ui::at({0.0f, 0.0f}, {100.0f, 100.0f}, {150.0f, 150.0f}))
                .on_click()
                .add_listener([this] { ++game_clicks; });
        });
        add_scene("Other", 2, [](engine::Engine&) {});
        start_scene("Game");
    }

    engine::UiSystem& ui() { return ui_; }
    RatingPrompt& prompt() { return prompt_; }

    /// Counts the events the first showing needs and asks once.
    void open_panel() {
        for (int i = 0; i < prompt_.settings().events_before_first_prompt; ++i) prompt_.count_custom_event();
        prompt_.request_review();
        ASSERT_TRUE(prompt_.showing()) << "the panel should show once enough events were counted";
    }

    /// A tap through the UI, as a finger would; false when it did not land on that button.
    bool tap(std::string_view name) { return ui_.click(name); }
    bool tap_star(int star) { return tap(fmt::format("RatingStar{}", star)); }
    engine::Vec4 star_colour(int star) const {
        return get(fmt::format("RatingStar{}", star)).get_component<engine::Image>()->colour();
    }

    int game_clicks = 0;

private:
    engine::UiSystem& ui_;
    RatingPrompt& prompt_;
};

}  // namespace platform::testing
