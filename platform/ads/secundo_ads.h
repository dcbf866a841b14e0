#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "platform/ads/ad_outcomes.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_settings.h"
#include "platform/recent_list.h"

namespace platform {

enum class SecundoInitializationError { internal_error, invalid_argument };
enum class SecundoLoadError { not_initialized, no_fill, invalid_argument };
enum class SecundoShowError { not_initialized, not_ready, already_showing, internal_error };
/// How a show ended: watched to the end, or closed early.
enum class SecundoShowCompletionState { completed, skipped };

class SecundoInitializationListener {
public:
    virtual ~SecundoInitializationListener() = default;
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(SecundoInitializationError error, const std::string& message) = 0;
};

class SecundoLoadListener {
public:
    virtual ~SecundoLoadListener() = default;
    virtual void on_ads_ad_loaded(const std::string& placement_id) = 0;
    virtual void on_ads_failed_to_load(const std::string& placement_id, SecundoLoadError error,
                                       const std::string& message) = 0;
};

class SecundoShowListener {
public:
    virtual ~SecundoShowListener() = default;
    virtual void on_ads_show_failure(const std::string& placement_id, SecundoShowError error,
                                     const std::string& message) = 0;
    virtual void on_ads_show_start(const std::string& placement_id) = 0;
    virtual void on_ads_show_click(const std::string& placement_id) = 0;
    virtual void on_ads_show_complete(const std::string& placement_id, SecundoShowCompletionState state) = 0;
};

/// The secondary ad network, simulated: placements loaded and shown by name on
/// the AdScreen. Listeners are held weakly, so one that is gone hears nothing;
/// every notification arrives on the main thread at the start of a frame. A
/// shown placement must be loaded again before its next show. Main thread only.
class SecundoAds : public engine::EngineModule {
public:
    SecundoAds(engine::Engine& engine, AdScreen& screen, const AdNetworkSettings& settings, AdDecisions decisions);
    ~SecundoAds() override;

    bool is_initialized() const { return initialized_; }
    bool is_supported() const { return settings_.platform_supported; }
    /// Completes after the settings' initialisation time; an empty game
    /// identifier fails. Ignored while one is under way and once initialised.
    void initialize(std::string game_id, bool test_mode, std::weak_ptr<SecundoInitializationListener> listener);
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

    /// Fails at once (at the next frame) when the network is not initialised.
    void load(std::string placement_id, std::weak_ptr<SecundoLoadListener> listener);
    void show(std::string placement_id, std::weak_ptr<SecundoShowListener> listener);
    bool placement_loaded(std::string_view placement_id) const;

    /// How many of the latest loads and shows are kept at least.
    static constexpr std::size_t recent_loads = 256;

    /// The latest loads and shows asked for, in order.
    const std::vector<std::string>& load_history() const { return load_history_.items(); }
    const std::vector<std::string>& show_history() const { return show_history_.items(); }

    /// Scripted mode: decides the oldest waiting load of this placement.
    bool decide_load(std::string_view placement_id, const LoadOutcome& outcome);
    std::size_t waiting_loads(std::string_view placement_id) const;
    void fail_next_show(std::string placement_id, std::string message);
    /// From now on every show completion arrives twice, as some phone SDKs
    /// deliver it: for tests of the game's guards.
    void repeat_notifications(bool repeat) { repeat_notifications_ = repeat; }

    void on_frame_begin() override;

private:
    class Showing;
    struct PendingInitialization {
        double due_real_time;
        std::weak_ptr<SecundoInitializationListener> listener;
    };

    void notify(std::function<void()> notification) { notifications_.push_back(std::move(notification)); }
    void finish_initialization(const std::weak_ptr<SecundoInitializationListener>& listener);
    void notify_show_failure(std::weak_ptr<SecundoShowListener> listener, std::string placement_id,
                             SecundoShowError error, std::string message);
    bool pays_reward(std::string_view placement_id) const;

    engine::Engine& engine_;
    AdScreen& screen_;
    AdNetworkSettings settings_;
    AdOutcomes outcomes_;
    std::shared_ptr<SecundoAds*> self_;  // showings keep a weak copy
    bool initialized_ = false;
    bool repeat_notifications_ = false;
    std::string game_id_;
    bool test_mode_ = false;
    std::optional<PendingInitialization> initialization_;
    std::set<std::string, std::less<>> loaded_placements_;
    std::vector<std::function<void()>> notifications_;
    RecentList<std::string> load_history_{recent_loads};
    RecentList<std::string> show_history_{recent_loads};
};

}  // namespace platform
