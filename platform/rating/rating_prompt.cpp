/*
 * Decides whether a request may open the rating panel, and carries out what the player picks
 * there. The decision rests on counters in the preferences store, which last across runs, and on a
 * real-time gap held in memory for this run. A request passes through conditions_hold() to show(),
 * and the panel's buttons come back through send() and close(). The frame callback only serves to
 * end the thank-you line.
 */
#include "platform/rating/rating_prompt.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/ui/ui_system.h"

namespace platform {

namespace {

// The prompt's own entries in the preferences store.
/// Custom events counted, over all runs.
constexpr std::string_view events_key = "RatingPrompt.Events";
/// Times the panel has shown.
constexpr std::string_view shown_key = "RatingPrompt.Shown";
/// Requests passed over since the panel last showed.
constexpr std::string_view passed_over_key = "RatingPrompt.PassedOver";
/// 1 once the player has sent a rating, whatever the stars.
constexpr std::string_view rated_key = "RatingPrompt.Rated";

}  // namespace

// The panel's callbacks hold this, so the prompt must not move once constructed.
RatingPrompt::RatingPrompt(engine::Engine& engine, PreferencesStore& store, DeviceServices& device,
                           RatingPromptSettings settings)
    : engine_(engine),
      store_(store),
      device_(device),
      settings_(std::move(settings)),
      panel_(engine.world(), sort_order,
             RatingPanel::Actions{[this](int stars) { send(stars); }, [this] { close(); }}) {}

void RatingPrompt::count_custom_event() { store_.set_int(events_key, store_.get_int(events_key) + 1); }

void RatingPrompt::request_review() {
    if (showing()) return;
    if (conditions_hold()) show();
}

// A sent rating rules out everything else, then too few events; the first showing needs no gap.
// With 3 requests between prompts, the three after a showing raise the count from 0 to 3 and are
// refused, and the fourth may show. If the real-time gap is still running then, that request is
// refused and counted too.
bool RatingPrompt::conditions_hold() {
    if (store_.get_int(rated_key) != 0) return false;
    if (store_.get_int(events_key) < settings_.events_before_first_prompt) return false;
    if (store_.get_int(shown_key) == 0) return true;

    const int passed_over = store_.get_int(passed_over_key);
    // The real-time gap only spans this run: the engine's real time starts again at 0 with each run.
    const bool real_gap_over = !shown_real_time_ || engine_.clock().real_time() - *shown_real_time_ >=
                                                        settings_.real_seconds_between_prompts;
    if (passed_over >= settings_.requests_between_prompts && real_gap_over) return true;
    store_.set_int(passed_over_key, passed_over + 1);
    return false;
}

void RatingPrompt::show() {
    // A count above 0 is what moves later requests from the first-prompt rule to the gap rules.
    store_.set_int(shown_key, store_.get_int(shown_key) + 1);
    store_.set_int(passed_over_key, 0);
    shown_real_time_ = engine_.clock().real_time();
    panel_.show();
    engine_.log().info("Rating prompt shown");
}

void RatingPrompt::send(int stars) {
    // Stored before the stars are looked at, so a low rating also ends all further prompting.
    store_.set_int(rated_key, 1);
    engine_.log().info(fmt::format("Rating sent: {} stars", stars));
    // With the default of 4, 3 stars get the thank-you, while 4 close the panel and go on to the
    // store link.
    if (stars < settings_.stars_for_store) {
        panel_.show_thanks();
        thanks_close_real_time_ = engine_.clock().real_time() + settings_.thanks_real_seconds;
        return;
    }
    // Closed first, so showing() is already false when the game's callback runs.
    close();
    if (on_rated_) on_rated_(stars);
    device_.open_url(settings_.store_link);
}

void RatingPrompt::close() {
    panel_.hide();
    // A deadline left behind would close the next showing on its first frame.
    thanks_close_real_time_.reset();
}

void RatingPrompt::on_frame_begin() {
    // With 2 seconds of thanks, a rating sent at 100.0 closes on the first frame at or after
    // 102.0.
    if (thanks_close_real_time_ && engine_.clock().real_time() >= *thanks_close_real_time_) close();
}

// All three modules are checked before the prompt is made, so a throw adds nothing to the engine.
// The prompt keeps references to the store and the device services, and both must outlive its use
// of them.
RatingPrompt& add_rating_prompt(engine::Engine& engine, RatingPromptSettings settings) {
    if (engine.module<engine::UiSystem>() == nullptr) {
        throw std::logic_error("the rating prompt needs the UiSystem module");
    }
    PreferencesStore* store = engine.module<PreferencesStore>();
    if (store == nullptr) throw std::logic_error("the rating prompt needs the PreferencesStore module");
    DeviceServices* device = engine.module<DeviceServices>();
    if (device == nullptr) throw std::logic_error("the rating prompt needs the DeviceServices module");
    return engine.add_module<RatingPrompt>(
        std::make_unique<RatingPrompt>(engine, *store, *device, std::move(settings)));
}

}  // namespace platform
