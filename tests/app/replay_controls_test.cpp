// A replay in the window: the recording drives the game, the window's keys only the playback
// (pause, a step while paused, the four speeds).
#include <gtest/gtest.h>

#include "app/replay_controls.h"
#include "tests/support/game_app.h"

namespace app {
namespace {

struct Playing {
    harness::GameApp game;
    engine::InputRecording recording;
    std::optional<ReplayControls> controls;

    Playing() {
        for (int i = 0; i < 100; ++i) recording.add_frame(0.01);
        recording.add_event({{3, false}, engine::KeyInput{engine::Key::up, true}});
        controls.emplace(game.engine(), recording);
    }
    void press(engine::Key key) {
        controls->window_input().queue(engine::KeyInput{key, true});
        controls->window_input().queue(engine::KeyInput{key, false});
    }
    std::uint64_t frames() { return game.input().frames_begun(); }
};

TEST(ReplayControls, PlaysTheRecordingAndKeepsTheWindowsKeysFromTheGame) {
    Playing playing;
    playing.press(engine::Key::down);  // ½×: a recorded frame every other window frame
    playing.controls->step();
    playing.controls->step();
    EXPECT_EQ(playing.frames(), 1u);
    for (const double speed : {1.0, 2.0, 4.0, 4.0}) {  // up a speed each window frame, 4× the fastest
        playing.press(engine::Key::up);
        EXPECT_TRUE(playing.controls->step());
        EXPECT_EQ(playing.controls->speed(), speed);
    }
    EXPECT_EQ(playing.frames(), 1u + 1u + 2u + 4u + 4u);
    EXPECT_TRUE(playing.game.input().key_held(engine::Key::up)) << "the recorded key";
    EXPECT_DOUBLE_EQ(playing.game.engine().clock().frame_time(), 0.01) << "frames last as recorded";
    EXPECT_FALSE(playing.game.input().key_pressed(engine::Key::down)) << "the window's keys never reach the game";

    playing.press(engine::Key::space);
    EXPECT_FALSE(playing.controls->step()) << "paused";
    EXPECT_TRUE(playing.controls->paused());
    playing.press(engine::Key::right);
    EXPECT_TRUE(playing.controls->step());
    EXPECT_EQ(playing.frames(), 13u) << "one step";

    playing.press(engine::Key::space);
    while (playing.controls->step()) {
    }
    EXPECT_TRUE(playing.controls->done());
    EXPECT_EQ(playing.frames(), 100u) << "every recorded frame, and no more";
}

}  // namespace
}  // namespace app
