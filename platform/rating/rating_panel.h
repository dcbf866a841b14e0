#pragma once

#include <array>
#include <functional>

#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
class World;
}  // namespace engine

namespace platform {

/// The rate panel, drawn with the UI on a persistent canvas "RatingPrompt" so it
/// survives scene loads: a card with the title "RatingTitle", five star buttons
/// "RatingStar1" to "RatingStar5" (tapping one lights it and those before it),
/// "RatingSendButton" (usable once a star is chosen), "RatingNotNowButton", and
/// the thank-you line "RatingThanks" that replaces them after a low rating. A
/// blocker over the whole screen, "RatingBlocker", takes every pointer that
/// misses the card, so nothing beneath it can be pressed while it shows. The
/// canvas is built when the panel first shows, and again should it ever be gone.
class RatingPanel {
public:
    static constexpr int max_stars = 5;

    struct Actions {
        /// Send was pressed with this many stars (1 to max_stars).
        std::function<void(int stars)> send;
        std::function<void()> not_now;
    };

    /// Showing needs the UiSystem module installed, so the canvas registers with it.
    RatingPanel(engine::World& world, int sort_order, Actions actions);

    /// Shows the stars unlit and Send unusable.
    void show();
    /// Swaps the stars and buttons for the thank-you line.
    void show_thanks();
    void hide();
    bool showing() const;

private:
    void build();
    void choose(int stars);

    engine::World& world_;
    int sort_order_;
    Actions actions_;
    engine::ObjectRef canvas_;
    engine::ObjectRef panel_;
    engine::ObjectRef choices_;  // the stars and both buttons
    engine::ObjectRef thanks_;
    std::array<engine::Ref<engine::Image>, max_stars> stars_;
    engine::Ref<engine::Button> send_;
    int chosen_stars_ = 0;
};

}  // namespace platform
