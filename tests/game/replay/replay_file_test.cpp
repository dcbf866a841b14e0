// The replay text: every kind of input and every frame time survive a round trip bit for bit,
// and a file from another version, a damaged one and a truncated one are refused with their reason.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <fmt/format.h>

#include "game/replay/replay_file.h"
#include "tests/support/case_names.h"

namespace game::replay {
namespace {

// Builds one replay holding each kind of input, writes it as text, and reads that text back whole
// or after harming it. Two sorts of harm are kept apart. The refusal table edits the text and
// leaves the old checksum line, so the reader stops at its format, truncation or checksum checks.
// The sealing helpers edit the body and compute a fresh checksum, so the reader gets as far as
// judging the content. Tests start from a new sample, so changes made in one do not reach another.
Replay sample() {
    Replay replay;
    replay.build = "1.2.3";
    replay.level = 3;
    replay.bike = 2;
    replay.preferences = {{"Tutorial", 1}, {"Coins", -40}};
    replay.screen_width = 2400;
    replay.screen_height = 1080;
    // Values such as 1/61 and 33.0000001 show rounding at once if the text carries too few digits.
    replay.clock = {31.25, 33.0000001, 1.0 / 61.0, 0.0, 0.0133333333333, 1875};
    // The four words include zero and all bits set, the two ends of the unsigned 64-bit range.
    replay.random = {0x0123456789abcdefull, 0, ~0ull, 42};
    // Three equal frame times and one different make four frames, the count against which events
    // and pauses are checked.
    for (int i = 0; i < 3; ++i) replay.inputs.add_frame(1.0 / 60.0);
    replay.inputs.add_frame(0.0123456789);
    replay.inputs.add_event({{1, false}, engine::KeyInput{engine::Key::up, true}});
    replay.inputs.add_event({{1, false}, engine::GamepadButtonInput{engine::GamepadButton::dpad_left, false}});
    replay.inputs.add_event({{2, false}, engine::GamepadAxisInput{engine::GamepadAxis::left_x, -0.1f}});
    replay.inputs.add_event({{2, false}, engine::GamepadConnection{true}});
    replay.inputs.add_event(
        {{3, true}, engine::PointerInput{4, engine::PointerPhase::released, engine::Vec2(1.0f / 3.0f, 719.5f)}});
    // A number as small as −1e-30 would turn into 0 in text with a fixed number of decimals.
    replay.inputs.add_event({{4, false}, engine::TiltInput{engine::Vec3(0.0f, -1e-30f, 9.81f)}});
    replay.inputs.add_pause({2, true});
    // Frame 4 equals the frame count and is still accepted, for a pause as for the tilt event
    // above; 5 would be too late.
    replay.inputs.add_pause({4, false});
    return replay;
}

TEST(ReplayFile, KeepsTheHeaderEveryInputAndEveryFrameTimeExactly) {
    const Replay written = sample();
    const ReplayRead read = read_replay(write_replay(written));
    // Stops the test here on a failed read, because the next line dereferences the optional
    // replay.
    ASSERT_TRUE(read) << read.error;
    const Replay& replay = *read.replay;
    EXPECT_EQ(replay.build, "1.2.3");
    EXPECT_EQ(replay.level, 3);
    EXPECT_EQ(replay.bike, 2);
    EXPECT_EQ(replay.preferences, written.preferences);
    EXPECT_EQ(replay.screen_width, 2400);
    EXPECT_EQ(replay.screen_height, 1080);
    EXPECT_EQ(replay.clock, written.clock);
    EXPECT_EQ(replay.random, written.random);
    EXPECT_EQ(replay.inputs.pauses(), written.inputs.pauses());
    EXPECT_EQ(replay.inputs.frame_spans(), written.inputs.frame_spans());
    EXPECT_EQ(replay.inputs.frames(), 4u);
    // Written again, the text is the same: no value has moved by a bit.
    EXPECT_EQ(write_replay(replay), write_replay(written));
    // The sizes must agree before back() and index 4 below are used.
    ASSERT_EQ(replay.inputs.events().size(), written.inputs.events().size());
    const auto& tilt = std::get<engine::TiltInput>(replay.inputs.events().back().event);
    EXPECT_EQ(tilt.acceleration.y, -1e-30f);
    // Index 4 is the pointer input, the one event of the sample whose timing has its flag set.
    EXPECT_EQ(replay.inputs.events()[4].when, (engine::InputTiming{3, true}));
}

// One way to spoil a good text. The reason needs to be only part of the reader's message.
struct Refusal {
    const char* name;
    std::string (*damage)(std::string text);
    const char* reason;
};

// The version case also breaks the checksum, yet the version is the reason expected, so the first
// line must be judged before the checksum. The last two cases still read as well-formed lines,
// which leaves the checksum alone to give them away.
const Refusal refusals[] = {
    {"AnotherVersion",
     [](std::string text) { return text.replace(0, text.find('\n'), "nocturne-replay 1"); },
     "replay format version 1; this build reads version 2"},
    {"NotAReplay", [](std::string) { return std::string("{\"time\": 3}\n"); }, "not a replay file"},
    {"Empty", [](std::string) { return std::string(); }, "not a replay file"},
    {"CutShort", [](std::string text) { return text.substr(0, text.size() / 2); }, "truncated"},
    {"LastLineCut", [](std::string text) { return text.substr(0, text.size() - 5); }, "truncated"},
    {"ABitChanged", [](std::string text) { return text.replace(text.find("key up down"), 11, "key up up"); }, "damaged"},
    {"LevelChanged", [](std::string text) { return text.replace(text.find("level 3"), 7, "level 4"); }, "damaged"},
};

class RefusedReplay : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedReplay, SaysWhy) {
    const ReplayRead read = read_replay(GetParam().damage(write_replay(sample())));
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedReplay, ::testing::ValuesIn(refusals), harness::NamedCase());

/// `body` (a replay's text up to its checksum line) with a good checksum line, so the reader looks past it.
std::string sealed(const std::string& body) {
    // This is 64-bit FNV-1a: xor a byte in, then multiply, with unsigned overflow wrapping. It has
    // to match the reader's own sum, or the sealed texts would be refused as damaged.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : body) {
        // The cast keeps a byte above 127 from being sign-extended and flipping the upper bits of
        // the hash where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return body + fmt::format("end {:016x}\n", hash);
}

// Searches from the back, so an earlier "end " inside the body cannot cut the text short.
std::string body_of(const std::string& text) { return text.substr(0, text.rfind("end ")); }

/// `text` with its first line starting `line_start` taken out, sealed again.
std::string without_line(const std::string& text, const std::string& line_start) {
    std::string body = body_of(text);
    // The leading newline ties the match to the start of a line, and the + 1 steps over it. The
    // line has to be present: npos + 1 wraps to 0, the start of the text.
    const std::size_t at = body.find("\n" + line_start) + 1;
    // The count takes the line's own newline along: for "level 3" it is 7 + 1 = 8, so no blank
    // line stays behind.
    body.erase(at, body.find('\n', at) - at + 1);
    return sealed(body);
}

TEST(ReplayFile, RefusesAHeaderWithoutTheRunsStartingState) {
    const std::string text = write_replay(sample());
    for (const std::string line : {"screen", "clock", "random"}) {
        const ReplayRead read = read_replay(without_line(text, line + " "));
        EXPECT_FALSE(read) << line;
        // The whole message can be compared, since the good checksum leaves the absent line as the
        // sole complaint.
        EXPECT_EQ(read.error, "no \"" + line + "\" line");
    }
    EXPECT_TRUE(read_replay(without_line(text, "pause "))) << "a run need not have been paused";
}

TEST(ReplayFile, LeavesOutAPauseAfterTheLastFrameAndRefusesOneWrittenThere) {
    Replay replay = sample();
    replay.inputs.add_pause({5, true});  // the window left in the background, then closed
    const std::string text = write_replay(replay);
    const ReplayRead read = read_replay(text);
    ASSERT_TRUE(read) << read.error;
    // Compared with a fresh sample, which lacks the added pause: the writer dropped it without
    // failing.
    EXPECT_EQ(read.replay->inputs.pauses(), sample().inputs.pauses());

    // The line is appended by hand because write_replay would leave it out.
    const ReplayRead refused = read_replay(sealed(body_of(text) + "pause 5 paused\n"));
    EXPECT_EQ(refused.error, "a pause before frame 5 after the last frame (4)");
}

TEST(ReplayFile, RefusesInputsPastTheLastFrameEvenWithAGoodChecksum) {
    Replay replay = sample();
    // Unlike a late pause, a late event is written out, under a checksum that matches, and it is
    // the reader that refuses it.
    replay.inputs.add_event({{9, false}, engine::KeyInput{engine::Key::up, false}});
    const ReplayRead read = read_replay(write_replay(replay));
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("after the last frame (4)"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace game::replay
