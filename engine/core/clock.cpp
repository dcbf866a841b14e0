#include "engine/core/clock.h"

namespace engine {

namespace {

// Weight of the newest frame in the smoothed frame time: about the last ten frames count.
constexpr double smoothing_weight = 0.2;
// Frame times that add up to a whole number of steps must give that number, despite rounding.
constexpr double step_tolerance = 1e-9;

}  // namespace

void Clock::begin_frame(double frame_seconds, double real_seconds) {
    frame_time_ = frame_seconds < 0.0 ? 0.0 : frame_seconds;
    const double scaled = frame_time_ * time_scale_;
    smoothed_delta_time_ =
        frame_count_ == 0 ? scaled : smoothed_delta_time_ + (scaled - smoothed_delta_time_) * smoothing_weight;
    time_ += scaled;
    real_time_ += real_seconds < 0.0 ? 0.0 : real_seconds;
    ++frame_count_;
}

Clock::State Clock::state() const {
    return {time_, real_time_, smoothed_delta_time_, time_scale_, physics_accumulator_, frame_count_};
}

void Clock::restore(const State& state) {
    time_ = state.time;
    real_time_ = state.real_time;
    smoothed_delta_time_ = state.smoothed_delta_time;
    set_time_scale(state.time_scale);
    physics_accumulator_ = state.physics_phase < 0.0 ? 0.0 : state.physics_phase;
    frame_count_ = state.frame_count;
}

int Clock::take_physics_steps() {
    physics_accumulator_ += frame_time_ * time_scale_;
    int steps = 0;
    while (physics_accumulator_ + step_tolerance >= fixed_step) {
        physics_accumulator_ -= fixed_step;
        ++steps;
    }
    if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;
    return steps;
}

}  // namespace engine
