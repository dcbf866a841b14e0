#pragma once

#include <cstdint>

namespace engine {

/// The engine's time. Frame times come from outside (measured on the desktop,
/// fixed in headless runs); nothing here reads the wall clock.
class Clock {
public:
    /// Physics runs on this fixed step, whatever the frame rate.
    static constexpr double fixed_step = 0.02;
    /// Fixed frame time of headless runs.
    static constexpr double default_headless_frame_time = 1.0 / 60.0;

    /// Unscaled seconds of the current frame.
    double frame_time() const { return frame_time_; }
    /// Scaled seconds of the current frame; inside a physics step, the fixed step.
    double delta_time() const { return in_physics_step_ ? fixed_step : frame_time_ * time_scale_; }
    /// Scaled frame time averaged over the last frames, to steady values that follow it.
    double smoothed_delta_time() const { return smoothed_delta_time_; }
    /// Scaled seconds since the app started, this frame included.
    double time() const { return time_; }
    /// Real seconds since the app started, this frame included.
    double real_time() const { return real_time_; }
    /// Frames begun since the app started; the first frame is 1.
    std::uint64_t frame_count() const { return frame_count_; }

    double time_scale() const { return time_scale_; }
    /// Negative scales are taken as 0.
    void set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

    bool in_physics_step() const { return in_physics_step_; }
    /// Everything the clock holds between frames: where a run found it, so that a replay of the
    /// run can start from the same (the routines' waits and the physics steps fall on the same frames).
    struct State {
        double time = 0.0;
        double real_time = 0.0;
        double smoothed_delta_time = 0.0;
        double time_scale = 1.0;
        /// Scaled seconds taken but not yet stepped: where the next physics step falls.
        double physics_phase = 0.0;
        std::uint64_t frame_count = 0;
        bool operator==(const State&) const = default;
    };
    State state() const;
    /// Outside a frame only.
    void restore(const State& state);

    /// Starts a frame of `frame_seconds` (unscaled) during which `real_seconds` passed.
    void begin_frame(double frame_seconds, double real_seconds);
    /// Adds this frame's scaled time and returns how many physics steps are due.
    int take_physics_steps();
    void set_in_physics_step(bool inside) { in_physics_step_ = inside; }

private:
    double frame_time_ = 0.0;
    double smoothed_delta_time_ = 0.0;
    double time_ = 0.0;
    double real_time_ = 0.0;
    double time_scale_ = 1.0;
    double physics_accumulator_ = 0.0;
    std::uint64_t frame_count_ = 0;
    bool in_physics_step_ = false;
};

}  // namespace engine
