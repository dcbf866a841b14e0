#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace engine {
namespace {

struct ClipCase {
    const char* name;
    bool loops;  // played with loop on, so its end must run into its start
    double min_seconds;
    double max_seconds;
};

const ClipCase game_clips[] = {
    {"engine_loop", true, 0.5, 2.0},    {"countdown_beep", false, 0.1, 0.5}, {"bell", false, 3.0, 8.0},
    {"crash", false, 0.4, 1.5},         {"bone_crack", false, 0.1, 0.5},     {"crowd_groan", false, 1.0, 3.0},
    {"coin_tick", false, 0.03, 0.2},    {"coin_roll", true, 0.2, 1.0},       {"coin_total", false, 0.3, 1.5},
    {"button_tap", false, 0.03, 0.2},   {"checkpoint", false, 0.3, 1.5},     {"level_complete", false, 1.0, 3.0},
    {"level_fail", false, 1.0, 3.0},    {"trap_whoosh", false, 0.3, 1.0},    {"arrow_twang", false, 0.3, 1.0},
    {"explosion", false, 1.0, 3.0},     {"ghost_wail", true, 4.0, 12.0},     {"music_level", true, 6.0, 20.0},
    {"music_menu", true, 6.0, 20.0},
};

// Synthesising takes a moment; every case reads the same registry.
const ClipRegistry& registry() {
    static const ClipRegistry clips = ClipRegistry::synthesised();
    return clips;
}

int largest_step(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int largest = 0;
    for (std::size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// One test walks the whole table: each case of its own would pay for the synthesis again in its own process.
TEST(ClipRegistry, EveryGameClipIsMono16BitAudibleUnclippedAndJoinsOrEndsCleanly) {
    for (const ClipCase& c : game_clips) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = registry().find(c.name);
        ASSERT_NE(clip, nullptr) << "the registry should hold '" << c.name << "'";
        EXPECT_EQ(clip->sample_rate, 44100);
        EXPECT_GE(clip->length_seconds(), c.min_seconds);
        EXPECT_LE(clip->length_seconds(), c.max_seconds);
        const std::vector<std::int16_t>& s = clip->samples;
        ASSERT_GT(s.size(), 128u);
        int peak = 0;
        for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
        EXPECT_GT(peak, 32767 / 2) << "clips are normalised to well above half of full scale";
        EXPECT_LT(peak, 32767) << "a sample at full scale means the clip was clipped";
        if (c.loops) {
            // The jump from the last sample to the first should look like the steps next to it.
            const int seam = std::abs(s.front() - s.back());
            const int nearby = std::max(largest_step(s, 0, 64), largest_step(s, s.size() - 64, s.size()));
            EXPECT_LE(seam, 2 * nearby + 8) << "it clicks where it loops: a jump of " << seam
                                            << " against steps of up to " << nearby << " either side";
        } else {
            EXPECT_EQ(s.back(), 0) << "a one-shot should fade to silence at its end";
        }
    }
    EXPECT_EQ(registry().size(), std::size(game_clips)) << "every clip the registry makes is checked here";
}

TEST(ClipRegistry, TheSilentSetHasTheSameNamesAndLengths) {
    const ClipRegistry silent = ClipRegistry::silent();
    ASSERT_EQ(silent.size(), registry().size());
    for (const AudioClip& clip : registry().clips()) {
        const AudioClip* twin = silent.find(clip.name);
        ASSERT_NE(twin, nullptr) << clip.name << " is missing from the silent set";
        EXPECT_EQ(twin->samples.size(), clip.samples.size()) << clip.name << " lasts as long in both sets";
        EXPECT_TRUE(std::all_of(twin->samples.begin(), twin->samples.end(), [](std::int16_t x) { return x == 0; }));
    }
}

TEST(ClipRegistry, SynthesisGivesTheSameSamplesEveryTime) {
    const ClipRegistry again = ClipRegistry::synthesised();
    ASSERT_EQ(again.size(), registry().size());
    for (const AudioClip& clip : again.clips()) {
        const AudioClip* first = registry().find(clip.name);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->samples == clip.samples) << clip.name << " came out different the second time";
    }
}

TEST(ClipRegistry, AddingAClipWithATakenNameReplacesIt) {
    ClipRegistry clips;
    clips.add(AudioClip{"tap", 44100, {1, 2, 3}});
    clips.add(AudioClip{"tap", 44100, {4}});
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.find("tap")->samples, std::vector<std::int16_t>{4});
    EXPECT_EQ(clips.find("TAP"), nullptr) << "names are exact";
}

}  // namespace
}  // namespace engine
