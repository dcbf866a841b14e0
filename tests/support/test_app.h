#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"

namespace harness {

/// A headless app for tests: an engine with an in-memory preferences store and
/// device services, stepped frame by frame with a fixed frame time.
class TestApp {
public:
    static constexpr double frame_time = engine::Clock::default_headless_frame_time;

    TestApp();
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    platform::PreferencesStore& prefs() { return *prefs_; }
    platform::DeviceServices& device() { return *device_; }
    /// Every log line since the app was made.
    engine::LogRecorder& log() { return *log_; }

    void add_scene(std::string name, int build_index, engine::Scenes::Builder builder);
    /// Builds the scene at once, as the first scene of a run.
    void start_scene(std::string_view name);

    void step_frames(int count, double seconds_per_frame = frame_time);
    /// Whole frames covering `seconds` (rounded to the nearest frame).
    void step_seconds(double seconds, double seconds_per_frame = frame_time);
    /// Steps until `done` holds or `max_seconds` pass; returns whether it held.
    bool step_until(const std::function<bool()>& done, double max_seconds, double seconds_per_frame = frame_time);

    /// The active object with this name, or null.
    engine::Object* find(std::string_view name) const;
    /// The active object with this name; fails the test when there is none.
    engine::Object& get(std::string_view name) const;

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogRecorder> log_;
    platform::PreferencesStore* prefs_ = nullptr;
    platform::DeviceServices* device_ = nullptr;
};

}  // namespace harness
