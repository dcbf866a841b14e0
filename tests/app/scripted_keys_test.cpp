// The scripted keys file: taps, holds and releases read in time order; a bad line is refused by its number.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/scripted_keys.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "tests/support/case_names.h"

namespace app {
namespace {

// Feeds short scripts to parse_scripted_keys and checks both results it can give: a list of timed
// input events, or a fault that names the line. The parsing tests compare events and faults
// directly, without an engine. The last test hands the parsed events to play_scripted_keys and
// steps an engine frame by frame to see when the key arrives.
TEST(ScriptedKeys, TapsHoldsAndReleasesComeInTimeOrder) {
    // The lines are out of time order on purpose, with a comment, a blank line and a trailing
    // comment among them. A bare name is a tap and gives two events, a press and a release 0.01 s
    // later, while +up gives just the press and -up just the release. Four script lines therefore
    // make six events.
    const ScriptRead read = parse_scripted_keys("# pause, then ride\n3 +up\n1.5 escape\n\n9 -up   # let go\n2 pad-start\n");
    ASSERT_FALSE(read.fault) << *read.fault;
    struct Expected {
        double seconds;
        engine::InputEvent event;
    };
    const std::vector<Expected> expected{
        {1.5, engine::KeyInput{engine::Key::escape, true}},
        {1.51, engine::KeyInput{engine::Key::escape, false}},
        {2.0, engine::GamepadButtonInput{engine::GamepadButton::start, true}},
        {2.01, engine::GamepadButtonInput{engine::GamepadButton::start, false}},
        {3.0, engine::KeyInput{engine::Key::up, true}},
        {9.0, engine::KeyInput{engine::Key::up, false}},
    };
    // Stops here on a wrong count, since the loop indexes both lists by the same number.
    ASSERT_EQ(read.inputs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared with a tolerance because a release time such as 1.51 may be a sum of doubles
        // that misses the literal by a rounding error.
        EXPECT_NEAR(read.inputs[i].seconds, expected[i].seconds, 1e-9) << "event " << i;
        EXPECT_EQ(read.inputs[i].event.index(), expected[i].event.index()) << "event " << i;
        if (const auto* key = std::get_if<engine::KeyInput>(&read.inputs[i].event)) {
            const auto& want = std::get<engine::KeyInput>(expected[i].event);
            EXPECT_EQ(key->key, want.key) << "event " << i;
            EXPECT_EQ(key->down, want.down) << "event " << i;
        }
    }
}

// One refused script: name labels the case, text is the whole script, and fault is a piece of the
// message expected back.
struct BadLine {
    const char* name;
    const char* text;
    const char* fault;
};

class ScriptedKeysRefuse : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptedKeysRefuse, ABadLineByItsNumber) {
    const ScriptRead read = parse_scripted_keys(GetParam().text);
    ASSERT_TRUE(read.fault) << GetParam().name << " should be refused";
    // Looks for the expected words anywhere in the fault, so text around them does not fail the
    // case.
    EXPECT_NE(read.fault->find(GetParam().fault), std::string::npos) << *read.fault;
}

// The first script has a good line before the bad one, so it proves that lines are counted from 1
// and that the fault names the line at fault, not the first.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptedKeysRefuse,
                         testing::Values(BadLine{"unknown key", "1 enter\n2 jump\n", "line 2: no key or button is called 'jump'"},
                                         BadLine{"no name", "1\n", "line 1: want SECONDS NAME"},
                                         BadLine{"bad time", "soon enter\n", "line 1: want SECONDS NAME"},
                                         BadLine{"negative time", "-1 enter\n", "line 1: want SECONDS NAME"},
                                         BadLine{"two names", "1 enter space\n", "line 1: want SECONDS NAME"}),
                         harness::NamedCase());

TEST(ScriptedKeys, EachEventReachesTheInputOnceItsTimeHasCome) {
    engine::Engine engine;
    engine::Input& input = engine.add_module(std::make_unique<engine::Input>());
    // A press with no release, so the key is still down when the last check looks; a tap would
    // have let go after 0.01 s.
    play_scripted_keys(engine, parse_scripted_keys("0.5 +enter\n").inputs);
    bool seen_early = false;
    for (int frame = 0; frame < 25; ++frame) {  // 0.4 s at 1/60 s a frame
        engine.step_frame(1.0 / 60.0);
        // Remembers a press from any of the frames, so one that came early and was released again
        // would still be caught.
        seen_early = seen_early || input.key_held(engine::Key::enter);
    }
    EXPECT_FALSE(seen_early) << "nothing before its time";
    // Ten more frames make 35, about 0.58 s, past the press due at 0.5 s.
    for (int frame = 0; frame < 10; ++frame) engine.step_frame(1.0 / 60.0);
    EXPECT_TRUE(input.key_held(engine::Key::enter)) << "held from 0.5 s on";
}

}  // namespace
}  // namespace app
