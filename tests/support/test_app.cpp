/*
 * Owns an engine and drives it by hand: time moves only when a test steps frames, and every
 * stepping method ends in step_frame. Preferences and device services belong to the engine as
 * modules, and the raw pointers to them last only as long as it does.
 */
#include "tests/support/test_app.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace harness {

TestApp::TestApp() : engine_(std::make_unique<engine::Engine>()) {
    // Made before the modules, so it is there for whatever they log.
    log_ = std::make_unique<engine::LogRecorder>(engine_->log());
    prefs_ = &engine_->add_module(platform::PreferencesStore::in_memory(engine_->log()));
    device_ = &engine_->add_module(std::make_unique<platform::DeviceServices>(engine_->log()));
    // Links never leave a test.
    device_->set_link_opener([](const std::vector<std::string>&) { return true; });
}

// Members die in reverse order, which would otherwise destroy log_ before engine_.
TestApp::~TestApp() {
    // The engine's shutdown still logs; the recorder goes after it.
    engine_.reset();
}

void TestApp::add_scene(std::string name, int build_index, engine::Scenes::Builder builder) {
    engine_->scenes().add(std::move(name), build_index, std::move(builder));
}

void TestApp::start_scene(std::string_view name) { engine_->start_scene(name); }

void TestApp::step_frames(int count, double seconds_per_frame) {
    for (int i = 0; i < count; ++i) engine_->step_frame(seconds_per_frame);
}

void TestApp::step_seconds(double seconds, double seconds_per_frame) {
    // Rounding matters: 0.3 / 0.1 comes out just under 3, and a plain cast would step 2 frames.
    step_frames(static_cast<int>(std::lround(seconds / seconds_per_frame)), seconds_per_frame);
}

bool TestApp::step_until(const std::function<bool()>& done, double max_seconds, double seconds_per_frame) {
    const auto limit = static_cast<int>(std::lround(max_seconds / seconds_per_frame));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine_->step_frame(seconds_per_frame);
    }
    // Checks the state left by the last step; with a limit of 0 this is the only check.
    return done();
}

engine::Object* TestApp::find(std::string_view name) const { return engine_->world().find(name); }

engine::Object& TestApp::get(std::string_view name) const {
    engine::Object* object = find(name);
    if (!object) {
        // Records the failure, then throws, as there is no object to return a reference to.
        ADD_FAILURE() << "expected an active object named '" << name << "'";
        throw std::runtime_error("no active object named " + std::string(name));
    }
    return *object;
}

}  // namespace harness
