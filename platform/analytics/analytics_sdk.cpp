/*
 * Simulates an analytics library on the engine's clock. Events pass through store() into the event
 * log and then to the listener, whatever the initialisation state. Initialisation and remote
 * configuration requests only note a due time, and on_frame_begin() completes them in the first
 * frame that reaches it. A fetch is accepted only once initialisation has completed, so a caller
 * has to initialise, wait for a frame to finish that, and then ask.
 */
#include "platform/analytics/analytics_sdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// Real times add up frame by frame; a delay of exactly n frames must not slip a frame.
constexpr double time_tolerance = 1e-9;

}  // namespace

// The engine and the device services are kept by reference, so both must outlive this object.
AnalyticsSdk::AnalyticsSdk(engine::Engine& engine, const DeviceServices& device, std::unique_ptr<EventLog> event_log,
                           RemoteConfigSource remote_config, AnalyticsTimings timings)
    : engine_(engine),
      device_(device),
      event_log_(std::move(event_log)),
      remote_config_(std::move(remote_config)),
      timings_(timings) {}

void AnalyticsSdk::initialize() {
    // Connectivity matters only at this moment: going offline later does not stop the
    // initialisation, while a call made offline leaves nothing pending and has to be repeated.
    if (initialized_ || initialization_due_ || !device_.internet_reachable()) return;
    initialization_due_ = engine_.clock().real_time() + timings_.initialization_seconds;
}

void AnalyticsSdk::custom_event(std::string name) { store(AnalyticsEventKind::custom, std::move(name), {}); }

void AnalyticsSdk::custom_event(std::string name, EventFields parameters) {
    store(AnalyticsEventKind::custom, std::move(name), std::move(parameters));
}

void AnalyticsSdk::progression_event(ProgressionStatus status, std::string progression01,
                                     std::optional<std::string> progression02,
                                     std::optional<std::string> progression03) {
    EventFields fields{{"progression01", std::move(progression01)}};
    // An absent text leaves its key out altogether, so a reader can tell it from an empty one.
    if (progression02) fields.emplace_back("progression02", std::move(*progression02));
    if (progression03) fields.emplace_back("progression03", std::move(*progression03));
    store(AnalyticsEventKind::progression, std::string(progression_status_name(status)), std::move(fields));
}

void AnalyticsSdk::ad_event(AdEventType type, std::string location, std::string identifier, std::string provider) {
    store(AnalyticsEventKind::advert, std::string(ad_event_type_name(type)),
          EventFields{{"location", std::move(location)},
                      {"identifier", std::move(identifier)},
                      {"provider", std::move(provider)}});
}

void AnalyticsSdk::store(AnalyticsEventKind kind, std::string name, EventFields fields) {
    const AnalyticsEvent& stored = event_log_->append(kind, std::move(name), std::move(fields), engine_.clock().real_time());
    if (event_listener_) event_listener_(stored);
}

void AnalyticsSdk::request_remote_config(std::function<void()> on_updated) {
    if (!initialized_ || !device_.internet_reachable()) return;
    fetches_.push_back(PendingFetch{engine_.clock().real_time() + timings_.remote_config_seconds, std::move(on_updated)});
}

std::string AnalyticsSdk::remote_value(std::string_view key, std::string_view default_value) const {
    const auto it = remote_values_.find(key);
    return it == remote_values_.end() ? std::string(default_value) : it->second;
}

void AnalyticsSdk::on_frame_begin() {
    // Widening now covers every due time below: a fetch due at 1.0 still runs when the summed
    // clock reads 0.9999999999.
    const double now = engine_.clock().real_time() + time_tolerance;
    if (initialization_due_ && *initialization_due_ <= now) {
        initialization_due_.reset();
        initialized_ = true;
    }
    // The stable partition moves due fetches to the front in request order, so callbacks run in
    // the order they were asked for.
    const auto waiting = std::stable_partition(fetches_.begin(), fetches_.end(),
                                               [now](const PendingFetch& fetch) { return fetch.due_real_time <= now; });
    // Due fetches leave the member list before any callback runs, because a callback may request
    // another fetch and grow that list. With due times 1.0, 3.0 and 2.0 at time 2.0, the first and
    // third move out and 3.0 stays.
    std::vector<PendingFetch> due(std::make_move_iterator(fetches_.begin()), std::make_move_iterator(waiting));
    fetches_.erase(fetches_.begin(), waiting);
    if (due.empty()) return;
    // One read serves all fetches due in this frame and replaces the whole set, so a key no longer
    // in it falls back to the caller's default.
    remote_values_ = remote_config_.read(engine_.log());
    for (const PendingFetch& fetch : due) {
        if (fetch.on_updated) fetch.on_updated();
    }
}

AnalyticsSdk& add_analytics_sdk(engine::Engine& engine, const std::filesystem::path& data_directory,
                                AnalyticsTimings timings) {
    const DeviceServices* device = engine.module<DeviceServices>();
    if (device == nullptr) throw std::logic_error("the analytics library needs the DeviceServices module");
    return engine.add_module<AnalyticsSdk>(std::make_unique<AnalyticsSdk>(
        engine, *device, EventLog::open_file(data_directory / event_log_file_name, engine.log()),
        RemoteConfigSource::file(data_directory / remote_config_file_name), timings));
}

}  // namespace platform
