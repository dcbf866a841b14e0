/*
 * Simulates an ad network that names adverts by placement and answers through listeners it holds
 * weakly. Once initialisation has succeeded, a filled load enters the placement in
 * loaded_placements_, and a show the screen accepts takes an entry out again. Successes and
 * failures alike are queued in notifications_, which on_frame_begin() runs on the calling thread.
 * Showing feeds the player's clicks and the close into the same queue.
 */
#include "platform/ads/secundo_ads.h"

#include <algorithm>

#include "platform/ads/main_thread_queue.h"

namespace platform {

namespace {

constexpr const char* network_name = "Secundo";
constexpr const char* log_owner = "Secondary ad network";
// Real times add up frame by frame; a wait of exactly n frames must not slip a frame.
constexpr double time_tolerance = 1e-9;

// Wraps a call so that the listener is looked up only at delivery. One that has gone by then is
// skipped silently; one still there is kept alive until the call returns.
template <class Listener, class Call>
std::function<void()> to_listener(std::weak_ptr<Listener> listener, Call call) {
    return [listener = std::move(listener), call = std::move(call)] {
        if (const std::shared_ptr<Listener> alive = listener.lock()) call(*alive);
    };
}

}  // namespace

/// The placement on screen, as the screen reports what the player does with it.
class SecundoAds::Showing : public FullScreenClient {
public:
    Showing(std::weak_ptr<SecundoAds*> network, std::string placement_id, std::weak_ptr<SecundoShowListener> listener)
        : network_(std::move(network)), placement_id_(std::move(placement_id)), listener_(std::move(listener)) {}

    // Nothing is sent at this point: the listener learns of a full watch from the completion state
    // when the advert closes.
    void on_watched() override {}
    void on_clicked() override {
        notify([placement = placement_id_](SecundoShowListener& l) { l.on_ads_show_click(placement); });
    }
    void on_closed(bool watched) override {
        const SecundoShowCompletionState state =
            watched ? SecundoShowCompletionState::completed : SecundoShowCompletionState::skipped;
        const int times = repeats() ? 2 : 1;
        // Repeated closes are separate queue entries, so a listener that throws on the first still
        // gets the second.
        for (int i = 0; i < times; ++i) {
            notify([placement = placement_id_, state](SecundoShowListener& l) { l.on_ads_show_complete(placement, state); });
        }
    }

private:
    template <class Call>
    void notify(Call call) const {
        // Reports that come after the network has gone are dropped.
        if (const std::shared_ptr<SecundoAds*> network = network_.lock()) {
            (*network)->notify(to_listener(listener_, std::move(call)));
        }
    }

    bool repeats() const {
        const std::shared_ptr<SecundoAds*> network = network_.lock();
        return network && (*network)->repeat_notifications_;
    }

    std::weak_ptr<SecundoAds*> network_;
    std::string placement_id_;
    std::weak_ptr<SecundoShowListener> listener_;
};

SecundoAds::SecundoAds(engine::Engine& engine, AdScreen& screen, const AdNetworkSettings& settings,
                       AdDecisions decisions)
    : engine_(engine),
      screen_(screen),
      settings_(settings),
      outcomes_(engine.clock(), engine.random(), settings, decisions),
      self_(std::make_shared<SecundoAds*>(this)) {}

SecundoAds::~SecundoAds() {
    // Reset first, so that a Showing which outlives the network can no longer lock its handle and
    // reach the queue.
    self_.reset();
    notifications_.clear();
}

void SecundoAds::initialize(std::string game_id, bool test_mode,
                            std::weak_ptr<SecundoInitializationListener> listener) {
    // A call made while an initialisation is pending or after one succeeded is ignored, and its
    // listener hears nothing. After a failure both conditions are false, so the game can try
    // again, with another identifier if it likes.
    if (initialized_ || initialization_) return;
    game_id_ = std::move(game_id);
    test_mode_ = test_mode;
    initialization_ =
        PendingInitialization{engine_.clock().real_time() + settings_.initialization_seconds, std::move(listener)};
}

// Expects initialization_ to be cleared already. An empty game identifier is reported ahead of the
// failure set in the settings, and only the path past both checks sets initialized_.
void SecundoAds::finish_initialization(const std::weak_ptr<SecundoInitializationListener>& listener) {
    if (game_id_.empty()) {
        notify(to_listener(listener, [](SecundoInitializationListener& l) {
            l.on_initialization_failed(SecundoInitializationError::invalid_argument, "The game identifier is empty.");
        }));
        return;
    }
    if (settings_.initialization_fails) {
        notify(to_listener(listener, [](SecundoInitializationListener& l) {
            l.on_initialization_failed(SecundoInitializationError::internal_error,
                                       "Injected failure from the ad settings.");
        }));
        return;
    }
    initialized_ = true;
    notify(to_listener(listener, [](SecundoInitializationListener& l) { l.on_initialization_complete(); }));
}

void SecundoAds::load(std::string placement_id, std::weak_ptr<SecundoLoadListener> listener) {
    // Refused loads are recorded too, since this precedes both checks.
    load_history_.add(placement_id);
    if (!initialized_) {
        notify(to_listener(listener, [placement_id](SecundoLoadListener& l) {
            l.on_ads_failed_to_load(placement_id, SecundoLoadError::not_initialized,
                                    "The network is not initialised.");
        }));
        return;
    }
    if (placement_id.empty()) {
        notify(to_listener(listener, [](SecundoLoadListener& l) {
            l.on_ads_failed_to_load("", SecundoLoadError::invalid_argument, "The placement identifier is empty.");
        }));
        return;
    }
    // The listener is captured weakly, so a waiting load does not keep it alive.
    outcomes_.start_load(placement_id, [this, placement_id, listener](const LoadOutcome& outcome) {
        if (outcome.filled) {
            // Entered as soon as the answer arrives, whether or not the listener still exists; the
            // placement can be shown even before on_ads_ad_loaded is delivered.
            loaded_placements_.insert(placement_id);
            notify(to_listener(listener, [placement_id](SecundoLoadListener& l) { l.on_ads_ad_loaded(placement_id); }));
        } else {
            notify(to_listener(listener, [placement_id, message = outcome.text](SecundoLoadListener& l) {
                l.on_ads_failed_to_load(placement_id, SecundoLoadError::no_fill, message);
            }));
        }
    });
}

// Checks run from the network's state to the placement's, then to the injected failure and the
// screen. The first that fails queues one failure and ends the show, leaving loaded_placements_ as
// it was, so a loaded placement can be tried again.
void SecundoAds::show(std::string placement_id, std::weak_ptr<SecundoShowListener> listener) {
    show_history_.add(placement_id);
    if (!initialized_) {
        notify_show_failure(std::move(listener), std::move(placement_id), SecundoShowError::not_initialized,
                            "The network is not initialised.");
        return;
    }
    if (!placement_loaded(placement_id)) {
        notify_show_failure(std::move(listener), std::move(placement_id), SecundoShowError::not_ready,
                            "The placement has not loaded.");
        return;
    }
    std::string injected;
    // Asked only for a loaded placement, so a show refused earlier does not touch an injected
    // failure meant for a later one.
    if (outcomes_.take_show_failure(placement_id, injected)) {
        notify_show_failure(std::move(listener), std::move(placement_id), SecundoShowError::internal_error,
                            std::move(injected));
        return;
    }
    std::optional<double> watch_seconds;
    // Only placements listed in the settings as rewarded get a watch time; for others it stays
    // empty.
    if (pays_reward(placement_id)) watch_seconds = settings_.reward_seconds;
    // The identifier and the listener are copied here because the busy-screen failure and the
    // start notification below still need them.
    auto showing = std::make_shared<Showing>(self_, placement_id, listener);
    if (!screen_.present(FullScreenAdContent{network_name, placement_id, watch_seconds}, showing)) {
        notify_show_failure(std::move(listener), std::move(placement_id), SecundoShowError::already_showing,
                            "Another full-screen advert is on screen.");
        return;
    }
    // A placement shows once per load.
    loaded_placements_.erase(loaded_placements_.find(placement_id));
    notify(to_listener(listener, [placement_id](SecundoShowListener& l) { l.on_ads_show_start(placement_id); }));
}

void SecundoAds::notify_show_failure(std::weak_ptr<SecundoShowListener> listener, std::string placement_id,
                                     SecundoShowError error, std::string message) {
    notify(to_listener(std::move(listener), [placement_id = std::move(placement_id), error,
                                             message = std::move(message)](SecundoShowListener& l) {
        l.on_ads_show_failure(placement_id, error, message);
    }));
}

bool SecundoAds::placement_loaded(std::string_view placement_id) const {
    return loaded_placements_.find(placement_id) != loaded_placements_.end();
}

bool SecundoAds::pays_reward(std::string_view placement_id) const {
    const auto& rewarded = settings_.rewarded_placements;
    return std::find(rewarded.begin(), rewarded.end(), placement_id) != rewarded.end();
}

bool SecundoAds::decide_load(std::string_view placement_id, const LoadOutcome& outcome) {
    return outcomes_.decide_load(placement_id, outcome);
}

std::size_t SecundoAds::waiting_loads(std::string_view placement_id) const {
    return outcomes_.waiting_loads(placement_id);
}

void SecundoAds::fail_next_show(std::string placement_id, std::string message) {
    outcomes_.fail_next_show(std::move(placement_id), std::move(message));
}

void SecundoAds::on_frame_begin() {
    // Load answers come first, so the notifications they queue go out at the end of this same
    // frame.
    outcomes_.update();

    // A due time equal to the current time counts as reached. With a due time of 2.0, a clock at
    // 1.9999999999 passes as well, because the tolerance lifts it to just above 2.0.
    if (initialization_ && initialization_->due_real_time <= engine_.clock().real_time() + time_tolerance) {
        const std::weak_ptr<SecundoInitializationListener> listener = std::move(initialization_->listener);
        // Cleared before finishing: otherwise a failed initialisation would be finished again
        // every frame, and initialize() would go on refusing new attempts.
        initialization_.reset();
        finish_initialization(listener);
    }

    std::vector<std::function<void()>> ready;
    // A listener may call load() or show() from its notification; what that queues goes into the
    // emptied list and is delivered next frame, without disturbing this loop.
    ready.swap(notifications_);
    for (const auto& notification : ready) run_logged(notification, engine_.log(), log_owner);
}

}  // namespace platform
