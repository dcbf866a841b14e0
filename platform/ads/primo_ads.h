#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "platform/ads/ad_outcomes.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/recent_list.h"

namespace platform {

/// The primary ad network, simulated: banners, interstitials, rewarded and
/// rewarded-interstitial adverts and app-open adverts, shown on the AdScreen.
/// Loads answer after the settings' latency (or when a test decides them),
/// events arrive at the start of a frame, and the initialisation callback
/// arrives on another thread, as on a phone. Main thread only, except
/// run_on_main_thread().
class PrimoAds : public engine::EngineModule {
public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    struct LoadRecord {
        AdFormat format;
        std::string unit_id;
        bool operator==(const LoadRecord&) const = default;
    };

    PrimoAds(engine::Engine& engine, AdScreen& screen, const AdNetworkSettings& settings, AdDecisions decisions);
    ~PrimoAds() override;

    /// Off (the default): events are raised on a worker thread.
    void set_raise_ad_events_on_main_thread(bool on_main_thread) { events_on_main_thread_ = on_main_thread; }
    bool raises_ad_events_on_main_thread() const { return events_on_main_thread_; }
    /// The callback runs on a worker thread once initialisation is done; each
    /// call gets its own completion.
    void initialize(InitializationCallback on_complete);
    bool initialized() const { return initialized_; }
    /// How many times initialize() was called.
    int initialization_requests() const { return initialization_requests_; }
    /// Safe from any thread: `action` runs on the main thread at the start of a frame.
    void run_on_main_thread(std::function<void()> action) { main_thread_.post(std::move(action)); }

    /// Interstitial, rewarded, rewarded-interstitial or app-open. An empty unit
    /// identifier or the banner format fails the load.
    void load(AdFormat format, std::string unit_id, const AdRequest& request, LoadCallback on_loaded);
    std::shared_ptr<BannerView> create_banner_view(std::string unit_id, AdSize size, AdPosition position);

    /// How many of the latest loads are kept at least.
    static constexpr std::size_t recent_loads = 256;

    /// The latest loads started, in order (banners included).
    const std::vector<LoadRecord>& load_history() const { return load_history_.items(); }

    /// Scripted mode: decides the oldest waiting load of this format; false when none waits.
    bool decide_load(AdFormat format, const LoadOutcome& outcome);
    std::size_t waiting_loads(AdFormat format) const;
    /// The next show of this format fails with this message.
    void fail_next_show(AdFormat format, std::string message);
    /// From now on every reward and close of a shown advert arrives twice, as
    /// some phone SDKs deliver them: for tests of the game's guards.
    void repeat_notifications(bool repeat) { repeat_notifications_ = repeat; }

    /// Loads whose latency passed, initialisation completions, actions handed
    /// to the main thread, then the events raised since the last frame.
    void on_frame_begin() override;

private:
    friend class FullScreenAd;
    friend class BannerView;
    class Showing;
    struct PendingInitialization {
        double due_real_time;
        InitializationCallback on_complete;
    };

    void raise(std::function<void()> event);
    void deliver_events();
    void finish_load(AdFormat format, const std::string& unit_id, const LoadOutcome& outcome,
                     const LoadCallback& on_loaded);
    void start_banner_load(const std::shared_ptr<BannerView>& view);
    void present(const std::shared_ptr<FullScreenAd>& ad, FullScreenAd::RewardCallback on_reward);
    void raise_show_failure(const std::shared_ptr<FullScreenAd>& ad, int code, std::string message);

    engine::Engine& engine_;
    AdScreen& screen_;
    AdNetworkSettings settings_;
    AdOutcomes outcomes_;
    std::shared_ptr<PrimoAds*> self_;  // handles keep a weak copy, so they outlive the network safely
    bool events_on_main_thread_ = false;
    bool repeat_notifications_ = false;
    bool initialized_ = false;
    int initialization_requests_ = 0;
    std::vector<PendingInitialization> initializations_;
    MainThreadQueue main_thread_;
    std::vector<std::function<void()>> events_;
    RecentList<LoadRecord> load_history_{recent_loads};
};

}  // namespace platform
