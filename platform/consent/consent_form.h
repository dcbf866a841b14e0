#pragma once

#include <functional>

#include "engine/core/handle.h"

namespace engine {
class World;
}  // namespace engine

namespace platform {

/// The consent form, drawn with the UI on a persistent canvas "ConsentForm" so a
/// scene load cannot take it away: a card with "ConsentTitle", the explanation
/// "ConsentText" and two choices of equal weight, "ConsentAgreeButton" and
/// "ConsentRefuseButton". A blocker over the whole screen, "ConsentBlocker",
/// takes every pointer that misses the card. Built when it first shows.
class ConsentForm {
public:
    /// Called with true for consent, false for none; the form has closed by then.
    using Choice = std::function<void(bool consented)>;

    /// Above every canvas the game builds and the rating prompt (20000), below
    /// the ad overlay (30000).
    static constexpr int sort_order = 25000;

    /// Showing needs the UiSystem module installed, so the canvas registers with it.
    explicit ConsentForm(engine::World& world);

    void show(Choice on_choice);
    void hide();
    bool showing() const;

private:
    void build();
    void choose(bool consented);

    engine::World& world_;
    engine::ObjectRef canvas_;
    engine::ObjectRef panel_;
    Choice on_choice_;
};

}  // namespace platform
