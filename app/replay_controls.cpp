/*
 * Steers a replay from the window's keys, turning each window frame into none, one or several
 * recorded engine frames.
 */
#include "replay_controls.h"

#include <iterator>

#include "engine/core/engine.h"

namespace app {

ReplayControls::ReplayControls(engine::Engine& engine, const engine::InputRecording& recording)
    : engine_(engine), playback_(recording) {}

bool ReplayControls::play_one() {
    if (playback_.done()) return false;
    engine_.step_frame(playback_.play_next_frame(engine_));
    return true;
}

bool ReplayControls::step() {
    window_input_.on_frame_begin();
    if (window_input_.key_pressed(engine::Key::space)) paused_ = !paused_;
    if (window_input_.key_pressed(engine::Key::up) && speed_index_ + 1 < std::size(speeds)) ++speed_index_;
    if (window_input_.key_pressed(engine::Key::down) && speed_index_ > 0) --speed_index_;
    if (paused_) return window_input_.key_pressed(engine::Key::right) && play_one();
    owed_ += speed();
    bool played = false;
    // play_one() stands before the || so that it runs for every owed frame; the other way round,
    // 4× would stop after one. The speeds are exact in binary, so `owed_` gathers no rounding
    // error.
    for (; owed_ >= 1.0; owed_ -= 1.0) played = play_one() || played;
    return played;
}

}  // namespace app
