#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "platform/analytics/analytics_event.h"
#include "platform/analytics/event_log.h"
#include "platform/analytics/remote_config.h"
#include "platform/device_services.h"

namespace platform {

/// Delays of the simulated service, in real seconds.
struct AnalyticsTimings {
    /// From an initialisation request made while online to the library being ready.
    double initialization_seconds = 1.0;
    /// From a remote configuration request to its "updated" callback.
    double remote_config_seconds = 0.5;
};

/// The analytics service's library, simulated: every event goes straight into
/// the local event log (there is no upload), and the remote configuration is
/// read from its source when a fetch completes. Main thread only.
class AnalyticsSdk : public engine::EngineModule {
public:
    AnalyticsSdk(engine::Engine& engine, const DeviceServices& device, std::unique_ptr<EventLog> event_log,
                 RemoteConfigSource remote_config, AnalyticsTimings timings = {});

    bool is_initialized() const { return initialized_; }
    /// Starts initialising when the device is online; ignored while one is under
    /// way and once the library is ready.
    void initialize();

    // Events are stored whether or not the library is ready.
    void custom_event(std::string name);
    void custom_event(std::string name, EventFields parameters);
    /// One to three progression texts, outermost first.
    void progression_event(ProgressionStatus status, std::string progression01,
                           std::optional<std::string> progression02 = std::nullopt,
                           std::optional<std::string> progression03 = std::nullopt);
    void ad_event(AdEventType type, std::string location, std::string identifier, std::string provider);

    /// When the library is ready and the device online, `on_updated` runs on the
    /// main thread once the fetch time has passed, after the values were read
    /// afresh from the source. Otherwise the request is dropped: callers ask again.
    void request_remote_config(std::function<void()> on_updated);
    /// The value of the last completed fetch, or `default_value` for a key it lacked.
    std::string remote_value(std::string_view key, std::string_view default_value) const;

    const EventLog& event_log() const { return *event_log_; }
    /// Hears every event just after it is stored (the rating prompt counts
    /// custom events; tests read what the game had done by then).
    void set_event_listener(std::function<void(const AnalyticsEvent&)> listener) {
        event_listener_ = std::move(listener);
    }

    void on_frame_begin() override;

private:
    struct PendingFetch {
        double due_real_time;
        std::function<void()> on_updated;
    };

    void store(AnalyticsEventKind kind, std::string name, EventFields fields);

    engine::Engine& engine_;
    const DeviceServices& device_;
    std::unique_ptr<EventLog> event_log_;
    RemoteConfigSource remote_config_;
    AnalyticsTimings timings_;
    bool initialized_ = false;
    std::optional<double> initialization_due_;
    std::vector<PendingFetch> fetches_;
    RemoteValues remote_values_;
    std::function<void(const AnalyticsEvent&)> event_listener_;
};

/// Adds the library as a module, with its event log and remote configuration
/// file in the data directory. Needs the DeviceServices module; throws
/// std::logic_error without it.
AnalyticsSdk& add_analytics_sdk(engine::Engine& engine, const std::filesystem::path& data_directory,
                                AnalyticsTimings timings = {});

}  // namespace platform
