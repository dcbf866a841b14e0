#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"
#include "platform/rating/rating_panel.h"

namespace platform {

/// When the rate panel may show and what a rating does. Zero turns a gap off.
struct RatingPromptSettings {
    /// Custom events counted, over all runs, before the panel may show at all.
    int events_before_first_prompt = 3;
    /// Requests passed over after the panel showed before it shows again; kept across runs.
    int requests_between_prompts = 3;
    /// Real seconds after the panel showed before it shows again in the same run
    /// (real time, as the game asks under panels that hold the time scale at 0).
    double real_seconds_between_prompts = 300.0;
    /// Fewest stars whose Send leads to the store page; fewer only earn a thank-you.
    int stars_for_store = 4;
    /// Real seconds the thank-you stays up after a low rating: long enough to read one line.
    double thanks_real_seconds = 2.0;
    /// This app's page in the store.
    std::string store_link = "market://details?id=com.nocturne.stunts";
};

/// The in-app rating prompt, an engine module. The game counts custom events on it
/// and asks it to show its rate panel; the prompt decides by its own conditions
/// (enough events, a gap since it last showed, never once the player has sent a
/// rating), which it keeps in the preferences store under "RatingPrompt." keys
/// that belong to it alone. Sending enough stars calls back into the game and
/// opens the store link. Main thread only; no wall clock.
class RatingPrompt : public engine::EngineModule {
public:
    /// Above every canvas the game builds, below the ad overlay (30000), so an
    /// advert asked for in the same moment still covers the panel.
    static constexpr int sort_order = 20000;

    /// The UiSystem module must be installed by the time the panel first shows.
    RatingPrompt(engine::Engine& engine, PreferencesStore& store, DeviceServices& device,
                 RatingPromptSettings settings = {});

    const RatingPromptSettings& settings() const { return settings_; }

    /// Counts one custom event towards the first prompt.
    void count_custom_event();
    /// Shows the rate panel when the prompt's conditions hold; otherwise does
    /// nothing, apart from counting the request towards the gap after a showing.
    void request_review();
    /// Called with the stars when Send leads to the store page, before the link opens.
    void set_on_rated(std::function<void(int stars)> on_rated) { on_rated_ = std::move(on_rated); }

    bool showing() const { return panel_.showing(); }

    /// Closes the thank-you once its time is up.
    void on_frame_begin() override;

private:
    /// Whether the panel may show now; counts a request it passes over after a showing.
    bool conditions_hold();
    void show();
    void send(int stars);
    void close();

    engine::Engine& engine_;
    PreferencesStore& store_;
    DeviceServices& device_;
    RatingPromptSettings settings_;
    std::function<void(int stars)> on_rated_;
    RatingPanel panel_;
    /// Real time of the last showing in this run.
    std::optional<double> shown_real_time_;
    /// Real time at which the thank-you closes, while it shows.
    std::optional<double> thanks_close_real_time_;
};

/// Adds the prompt as a module. Needs the UiSystem, PreferencesStore and
/// DeviceServices modules; throws std::logic_error without one of them.
RatingPrompt& add_rating_prompt(engine::Engine& engine, RatingPromptSettings settings = {});

}  // namespace platform
