#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace engine {
namespace {

constexpr int full = 44100;
constexpr int half = 22050;

struct ClipCase {
    const char* name;
    bool loops;  // played with loop on, so its end must run into its start
    double min_seconds;
    double max_seconds;
    int sample_rate;  // half for sounds with nothing above 10 kHz worth keeping
};

const ClipCase game_clips[] = {
    {"engine_loop", true, 0.5, 2.0, half},       {"graveyard_night", true, 20.0, 60.0, half},
    {"countdown_beep", false, 0.1, 0.5, full},   {"bell", false, 3.0, 8.0, half},
    {"crash", false, 0.4, 1.5, full},            {"bone_crack", false, 0.1, 0.5, full},
    {"crowd_groan", false, 1.0, 3.0, half},      {"checkpoint", false, 0.3, 1.5, full},
    {"trap_whoosh", false, 0.3, 1.0, full},      {"arrow_twang", false, 0.3, 1.0, full},
    {"explosion", false, 1.0, 3.0, half},        {"ghost_wail", true, 4.0, 12.0, half},
    {"level_complete", false, 1.0, 3.0, full},   {"level_fail", false, 1.0, 3.0, full},
    {"coin_tick", false, 0.03, 0.2, full},       {"coin_roll", true, 0.2, 1.0, full},
    {"coin_total", false, 0.3, 1.5, full},       {"button_tap", false, 0.03, 0.2, full},
    {"music_level", true, 180.0, 400.0, half},   {"music_menu", true, 90.0, 400.0, half},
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

// Where one stretch of the clip runs into the next as it plays (the last into the first, for a loop).
void expect_seamless(const AudioClip& clip, const AudioClip::Section& from, const AudioClip::Section& to) {
    const std::vector<std::int16_t>& s = clip.samples;
    const std::size_t end = from.first + from.count;
    // The jump from the last sample to the next should look like the steps next to it.
    const int seam = std::abs(s[to.first] - s[end - 1]);
    const int nearby = std::max(largest_step(s, to.first, to.first + 64), largest_step(s, end - 64, end));
    EXPECT_LE(seam, 2 * nearby + 8) << "it clicks where the stretch at " << from.first << " runs into the one at "
                                    << to.first << ": a jump of " << seam << " against steps of up to " << nearby;
}

// One test walks the whole table: each case of its own would pay for the synthesis again in its own process.
TEST(ClipRegistry, EveryGameClipIsMono16BitAudibleUnclippedAndJoinsOrEndsCleanly) {
    for (const ClipCase& c : game_clips) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = registry().find(c.name);
        ASSERT_NE(clip, nullptr) << "the registry should hold '" << c.name << "'";
        EXPECT_EQ(clip->sample_rate, c.sample_rate);
        EXPECT_GE(clip->length_seconds(), c.min_seconds);
        EXPECT_LE(clip->length_seconds(), c.max_seconds);
        const std::vector<std::int16_t>& s = clip->samples;
        ASSERT_GT(s.size(), 128u);
        int peak = 0;
        for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
        EXPECT_GT(peak, 32767 / 2) << "clips are normalised to well above half of full scale";
        EXPECT_LT(peak, 32767) << "a sample at full scale means the clip was clipped";
        const std::vector<AudioClip::Section> steps = clip->sections();
        if (c.loops) {
            // Every join the clip plays: each step into the next, the last into the first.
            std::set<std::pair<std::size_t, std::size_t>> checked;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const AudioClip::Section& next = steps[(i + 1) % steps.size()];
                if (checked.insert({steps[i].first, next.first}).second) expect_seamless(*clip, steps[i], next);
            }
        } else {
            EXPECT_EQ(steps.size(), 1u) << "a one-shot plays through once";
            EXPECT_EQ(s.back(), 0) << "a one-shot should fade to silence at its end";
        }
    }
    EXPECT_EQ(registry().size(), std::size(game_clips)) << "every clip the registry makes is checked here";
}

TEST(ClipRegistry, TheMusicPlaysItsPartsInAnOrderFarLongerThanTheSamplesItHolds) {
    for (const char* name : {"music_level", "music_menu"}) {
        SCOPED_TRACE(name);
        const AudioClip* music = registry().find(name);
        ASSERT_NE(music, nullptr);
        std::set<std::size_t> parts;
        for (const AudioClip::Section& step : music->sequence) {
            parts.insert(step.first);
            EXPECT_LE(step.first + step.count, music->samples.size());
        }
        EXPECT_GE(parts.size(), 3u) << "several parts, so the music does not tire";
        EXPECT_LE(music->samples.size() * 3, music->frames()) << "each part is kept once, however often it plays";
    }
}

TEST(ClipRegistry, TheSilentSetHasTheSameNamesLengthsAndLayout) {
    const ClipRegistry silent = ClipRegistry::silent();
    ASSERT_EQ(silent.names(), registry().names());
    for (const std::string& name : registry().names()) {
        const AudioClip* clip = registry().find(name);
        const AudioClip* twin = silent.find(name);
        ASSERT_NE(twin, nullptr) << name << " is missing from the silent set";
        EXPECT_EQ(twin->frames(), clip->frames()) << name << " lasts as long in both sets";
        EXPECT_EQ(twin->sample_rate, clip->sample_rate) << name;
        EXPECT_EQ(twin->sequence, clip->sequence) << name << " plays its stretches in the same order";
        EXPECT_TRUE(twin->samples.empty()) << name << " holds no samples: nothing listens to them";
        EXPECT_EQ(twin->loudest_near(0.5 * twin->length_seconds(), 1.0, true), 0.0f) << name << " is never loud";
    }
}

TEST(ClipRegistry, NothingIsMadeBeforeItIsAskedForAndTheBackgroundMakesTheSameSamples) {
    ClipRegistry lazy = ClipRegistry::synthesised();
    for (const std::string& name : lazy.names()) EXPECT_EQ(lazy.find_made(name), nullptr) << name << " was made up front";
    ASSERT_NE(lazy.find("engine_loop"), nullptr);
    EXPECT_NE(lazy.find_made("engine_loop"), nullptr) << "asked for, it is made";
    EXPECT_EQ(lazy.find_made("music_menu"), nullptr) << "asking for one clip makes only that one";

    for (const std::string& name : lazy.names()) lazy.make_soon(name);
    for (const std::string& name : lazy.names()) {
        const AudioClip* first = registry().find(name);
        const AudioClip* again = lazy.find(name);  // waits for the background maker where it is at work
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(first->samples == again->samples) << name << " came out different the second time";
    }
}

TEST(ClipRegistry, AddingAClipWithATakenNameReplacesIt) {
    ClipRegistry clips;
    clips.add(AudioClip{.name = "tap", .samples = {1, 2, 3}});
    clips.add(AudioClip{.name = "tap", .samples = {4}});
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.find_made("tap")->samples, std::vector<std::int16_t>{4}) << "an added clip is made already";
    EXPECT_EQ(clips.find("TAP"), nullptr) << "names are exact";
}

TEST(AudioClip, HowLoudItGetsNearAMomentFollowsTheOrderItPlaysIn) {
    // Two stretches of a second: silence, then a burst at half scale; played burst first, then silence twice.
    AudioClip clip{.name = "steps", .sample_rate = 8192};
    clip.samples.assign(2 * 8192, 0);
    std::fill(clip.samples.begin() + 8192, clip.samples.end(), std::int16_t{16384});
    clip.sequence = {{8192, 8192}, {0, 8192}, {0, 8192}};
    clip.measure_envelope();
    ASSERT_DOUBLE_EQ(clip.length_seconds(), 3.0);
    struct Case {
        double seconds;
        bool loops;
        float loudest;
    };
    const Case cases[] = {
        {0.5, false, 0.5f},   // inside the burst
        {1.5, false, 0.0f},   // in the silence after it, out of the burst's reach
        {1.05, false, 0.5f},  // just past the burst: it is still within reach
        {2.95, false, 0.0f},  // near the end of a one-shot: nothing follows
        {2.95, true, 0.5f},   // near the end of a loop: the burst comes round again
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(clip.loudest_near(c.seconds, 0.1, c.loops), c.loudest)
            << "at " << c.seconds << " s" << (c.loops ? ", looping" : "");
    }
}

}  // namespace
}  // namespace engine
