/*
 * Simulates an ad network whose answers are queued as events and delivered at the start of a
 * frame. Loads go to outcomes_ and shows to the screen; the load answers, and what the screen
 * reports through Showing, end in raise(). on_frame_begin() empties that queue, running events on
 * the main thread or on a worker it waits for. Adverts, banners and Showing reach the network
 * through weak copies of self_, which stop locking once the destructor resets it.
 */
#include "platform/ads/primo_ads.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* network_name = "Primo";
constexpr const char* log_owner = "Primary ad network";
// Real times add up frame by frame; a latency of exactly n frames must not slip a frame.
constexpr double time_tolerance = 1e-9;

std::string_view shown_kind(AdFormat format) {
    switch (format) {
        case AdFormat::banner: return "Banner";
        case AdFormat::interstitial: return "Interstitial";
        case AdFormat::rewarded: return "Rewarded";
        case AdFormat::rewarded_interstitial: return "Rewarded interstitial";
        case AdFormat::app_open: return "App open";
    }
    return "Advert";
}

AdError load_error(const LoadOutcome& outcome) {
    return AdError{ad_error_code::no_fill, outcome.text};
}

}  // namespace

/// The advert on screen, as the screen reports what the player does with it.
class PrimoAds::Showing : public FullScreenClient {
public:
    Showing(std::weak_ptr<PrimoAds*> network, std::shared_ptr<FullScreenAd> ad, FullScreenAd::RewardCallback on_reward)
        : network_(std::move(network)), ad_(std::move(ad)), on_reward_(std::move(on_reward)) {}

    void on_watched() override {
        // Interstitial and app-open adverts come without a reward callback, so watching them
        // raises nothing.
        if (!on_reward_) return;
        // The event owns copies of the advert and the callback, so it does not need this object
        // when the queue runs. The number of deliveries is fixed here, not at delivery.
        raise([ad = ad_, on_reward = on_reward_, times = deliveries()] {
            if (!ad->reports_events()) return;
            for (int i = 0; i < times; ++i) on_reward(Reward{"Reward", 1.0});
        });
    }
    void on_clicked() override {
        raise([ad = ad_] {
            if (ad->reports_events() && ad->on_ad_clicked) ad->on_ad_clicked();
        });
    }
    void on_closed(bool /*watched*/) override {
        raise([ad = ad_, times = deliveries()] {
            // Must be read before on_screen_ is cleared: an advert destroyed while on screen
            // reports only because of that flag, and the other order would lose its close event.
            const bool reports = ad->reports_events();
            ad->on_screen_ = false;
            if (!reports || !ad->on_ad_full_screen_content_closed) return;
            for (int i = 0; i < times; ++i) ad->on_ad_full_screen_content_closed();
        });
    }

private:
    void raise(std::function<void()> event) const {
        if (const std::shared_ptr<PrimoAds*> network = network_.lock()) (*network)->raise(std::move(event));
    }
    /// How many times a reward or a close reaches the game.
    int deliveries() const {
        const std::shared_ptr<PrimoAds*> network = network_.lock();
        return network && (*network)->repeat_notifications_ ? 2 : 1;
    }

    std::weak_ptr<PrimoAds*> network_;
    std::shared_ptr<FullScreenAd> ad_;
    FullScreenAd::RewardCallback on_reward_;
};

PrimoAds::PrimoAds(engine::Engine& engine, AdScreen& screen, const AdNetworkSettings& settings, AdDecisions decisions)
    : engine_(engine),
      screen_(screen),
      settings_(settings),
      outcomes_(engine.clock(), engine.random(), settings, decisions),
      self_(std::make_shared<PrimoAds*>(this)) {}

PrimoAds::~PrimoAds() {
    // Handles must see the network gone before the events that hold them let go: a banner
    // leaving then must not reach for the screen, which shuts down before the network.
    self_.reset();
    events_.clear();
}

void PrimoAds::initialize(InitializationCallback on_complete) {
    ++initialization_requests_;
    // Every call queues its own entry: one made at real time 10.0 with a delay of 0.5 seconds
    // falls due at 10.5.
    initializations_.push_back(
        PendingInitialization{engine_.clock().real_time() + settings_.initialization_seconds, std::move(on_complete)});
}

void PrimoAds::load(AdFormat format, std::string unit_id, const AdRequest& /*request*/, LoadCallback on_loaded) {
    if (format == AdFormat::banner) throw AdSdkError("banners load through a banner view");
    // Recorded before the identifier is checked, so a load with an empty one appears in the
    // history too, while a banner format has already thrown.
    load_history_.add(LoadRecord{format, unit_id});
    if (unit_id.empty()) {
        // Even this immediate failure goes through the queue, so the game's callback never runs
        // inside its own load() call.
        raise([on_loaded = std::move(on_loaded)] {
            on_loaded(nullptr, AdError{ad_error_code::invalid_request, "The ad unit identifier is empty."});
        });
        return;
    }
    outcomes_.start_load(std::string(ad_format_name(format)),
                         [this, format, unit_id, on_loaded = std::move(on_loaded)](const LoadOutcome& outcome) {
                             finish_load(format, unit_id, outcome, on_loaded);
                         });
}

void PrimoAds::finish_load(AdFormat format, const std::string& unit_id, const LoadOutcome& outcome,
                           const LoadCallback& on_loaded) {
    if (!outcome.filled) {
        raise([on_loaded, error = load_error(outcome)] { on_loaded(nullptr, error); });
        return;
    }
    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it. Shared ownership is also what shared_from_this() in show_checked() relies on.
    std::shared_ptr<FullScreenAd> ad(new FullScreenAd(self_, format, unit_id, outcome.text));
    raise([on_loaded, ad] { on_loaded(ad, std::nullopt); });
}

std::shared_ptr<BannerView> PrimoAds::create_banner_view(std::string unit_id, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(self_, std::move(unit_id), size, position));
}

void PrimoAds::start_banner_load(const std::shared_ptr<BannerView>& view) {
    load_history_.add(LoadRecord{AdFormat::banner, view->unit_id()});
    outcomes_.start_load(std::string(ad_format_name(AdFormat::banner)),
                         [this, weak_view = std::weak_ptr<BannerView>(view)](const LoadOutcome& outcome) {
                             const std::shared_ptr<BannerView> loaded = weak_view.lock();
                             if (!loaded || loaded->destroyed()) return;
                             if (!outcome.filled) {
                                 raise([loaded, error = load_error(outcome)] {
                                     // Asked again at delivery, because the game can destroy the
                                     // banner after the answer was queued.
                                     if (!loaded->destroyed() && loaded->on_banner_ad_load_failed) {
                                         loaded->on_banner_ad_load_failed(error);
                                     }
                                 });
                                 return;
                             }
                             // A repeated load keeps the banner already on the screen and only
                             // raises the event. Adding another would overwrite the first
                             // identifier, and destroy() could no longer remove that banner.
                             if (!loaded->screen_id_) {
                                 loaded->screen_id_ = screen_.add_banner(network_name, loaded->unit_id(),
                                                                         loaded->size(), loaded->position(),
                                                                         loaded->shown_);
                             }
                             raise([loaded] {
                                 if (!loaded->destroyed() && loaded->on_banner_ad_loaded) loaded->on_banner_ad_loaded();
                             });
                         });
}

// Tries the show in a fixed order: already shown, injected failure, busy screen. Each refusal is
// queued as a failure event and returns before the flags change, so an advert refused for one of
// the last two reasons can be shown again.
void PrimoAds::present(const std::shared_ptr<FullScreenAd>& ad, FullScreenAd::RewardCallback on_reward) {
    if (ad->shown_) {
        raise_show_failure(ad, ad_error_code::already_shown, "The advert has already been shown.");
        return;
    }
    std::string injected;
    if (outcomes_.take_show_failure(ad_format_name(ad->format()), injected)) {
        raise_show_failure(ad, ad_error_code::injected, std::move(injected));
        return;
    }
    std::optional<double> watch_seconds;
    // Stays empty for formats that pay no reward.
    if (is_rewarded_format(ad->format())) watch_seconds = settings_.reward_seconds;
    auto showing = std::make_shared<Showing>(self_, ad, std::move(on_reward));
    if (!screen_.present(FullScreenAdContent{network_name, std::string(shown_kind(ad->format())), watch_seconds},
                         showing)) {
        raise_show_failure(ad, ad_error_code::screen_busy, "Another full-screen advert is on screen.");
        return;
    }
    ad->shown_ = true;
    ad->on_screen_ = true;
    // Opened, impression and paid travel as one event, so they arrive in this order within the
    // same frame. If one of these callbacks throws, the ones after it are skipped.
    raise([ad, paid = AdValue{settings_.paid_value_micros, settings_.currency_code}] {
        if (!ad->reports_events()) return;
        if (ad->on_ad_full_screen_content_opened) ad->on_ad_full_screen_content_opened();
        if (ad->on_ad_impression_recorded) ad->on_ad_impression_recorded();
        if (ad->on_ad_paid) ad->on_ad_paid(paid);
    });
}

void PrimoAds::raise_show_failure(const std::shared_ptr<FullScreenAd>& ad, int code, std::string message) {
    raise([ad, error = AdError{code, std::move(message)}] {
        if (ad->reports_events() && ad->on_ad_full_screen_content_failed) ad->on_ad_full_screen_content_failed(error);
    });
}

bool PrimoAds::decide_load(AdFormat format, const LoadOutcome& outcome) {
    return outcomes_.decide_load(ad_format_name(format), outcome);
}

std::size_t PrimoAds::waiting_loads(AdFormat format) const { return outcomes_.waiting_loads(ad_format_name(format)); }

void PrimoAds::fail_next_show(AdFormat format, std::string message) {
    outcomes_.fail_next_show(std::string(ad_format_name(format)), std::move(message));
}

void PrimoAds::raise(std::function<void()> event) { events_.push_back(std::move(event)); }

void PrimoAds::on_frame_begin() {
    // Comes first so that events raised by load answers here still go out in this frame.
    outcomes_.update();

    // Ten frames of 0.1 seconds add up to 0.9999999999999999; without the tolerance, a completion
    // due at 1.0 would wait for an eleventh.
    const double now = engine_.clock().real_time() + time_tolerance;
    std::vector<PendingInitialization> due;
    // Waiting entries move to the front and due ones to the back, both in call order: at time 5,
    // due times 4, 6, 5 become 6 followed by 4, 5.
    const auto still_waiting = std::stable_partition(initializations_.begin(), initializations_.end(),
                                                     [now](const PendingInitialization& p) { return p.due_real_time > now; });
    std::move(still_waiting, initializations_.end(), std::back_inserter(due));
    // Due entries leave the list before their callbacks run, so a callback that calls initialize()
    // cannot disturb the loop below.
    initializations_.erase(still_waiting, initializations_.end());
    for (const PendingInitialization& completion : due) {
        // Set before the callback, which can therefore already see initialized() return true.
        initialized_ = true;
        const InitializationStatus status{true, "Primo test network ready"};
        run_off_main_thread([&] { completion.on_complete(status); }, engine_.log(), log_owner);
    }

    // Runs after the completions, so an action that one of them posts still runs in this frame.
    main_thread_.run_posted(engine_.log(), log_owner);
    deliver_events();
}

void PrimoAds::deliver_events() {
    std::vector<std::function<void()>> due;
    // Events raised during delivery land in the emptied events_ and wait for the next frame;
    // appending to the vector being walked could invalidate the loop's iterators.
    due.swap(events_);
    for (const auto& event : due) {
        // Read for each event, so a callback that changes the setting affects the rest of this
        // batch.
        if (events_on_main_thread_) {
            run_logged(event, engine_.log(), log_owner);
        } else {
            run_off_main_thread(event, engine_.log(), log_owner);
        }
    }
}

}  // namespace platform
