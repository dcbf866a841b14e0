/*
 * Plays test tones through the mixer and measures the samples that come out, so pitch, muting,
 * pausing, clip order, panning and late clips are judged by what would be heard. Tests set up
 * sources and then usually call advance(), which steps the engine before it renders the same
 * length of time, so that changes reach the device ahead of the mixing. Tones of different
 * frequencies tell apart two sources in one mix, or the parts of one clip. The last fixture uses a
 * clip whose making the test can hold back.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "tests/support/case_names.h"

// These tests listen to what OpenAL actually mixes, through its loopback
// device: no sound card, no real-time wait.
namespace engine {
namespace {

using testing::mix_rate;
using testing::mono;
using testing::tone_level;

// Both tones fit a whole number of cycles into windows of 0.1 s, so one does not leak into the other's level.
constexpr double low_hz = 440.0;
constexpr double high_hz = 1000.0;
// A window holds 44 cycles of 440 Hz, 66 of 660 Hz and 100 of 1000 Hz. Changing its length or a
// tone means keeping these counts whole.
constexpr double window = 0.1;

ClipRegistry test_tones() {
    ClipRegistry clips;
    clips.add(testing::sine_clip("low", low_hz, 1.0));
    clips.add(testing::sine_clip("high", high_hz, 1.0));
    // Half a second of 440 Hz, then half a second of 660 Hz: the pitch says where in the clip we are.
    AudioClip two_tone = testing::sine_clip("two_tone", low_hz, 0.5);
    const AudioClip second_half = testing::sine_clip("", 660.0, 0.5);
    two_tone.samples.insert(two_tone.samples.end(), second_half.samples.begin(), second_half.samples.end());
    clips.add(std::move(two_tone));
    // Two stretches of a quarter second, played 660, 440, 440 Hz: a piece in parts.
    AudioClip parts = testing::sine_clip("parts", low_hz, 0.25);
    const AudioClip high_part = testing::sine_clip("", 660.0, 0.25);
    parts.samples.insert(parts.samples.end(), high_part.samples.begin(), high_part.samples.end());
    // Both parts are made equally long, so this one count is the size of each stretch and also the
    // offset at which the second begins.
    const std::size_t quarter = high_part.samples.size();
    // Each entry is a first sample and a count. The steps last 0.75 s in all from only 0.5 s of
    // samples, and beginning with the second stretch tells the sequence apart from plain storage
    // order.
    parts.sequence = {{quarter, quarter}, {0, quarter}, {0, quarter}};
    clips.add(std::move(parts));
    return clips;
}

class Loopback : public testing::AudioTest {
protected:
    Loopback() : AudioTest(AudioSettings::Output::loopback, test_tones()) {}

    // A fatal failure in SetUp keeps googletest from running the test body, which would otherwise
    // render from a device that did not open.
    void SetUp() override {
        ASSERT_EQ(audio->backend_kind(), AudioSystem::BackendKind::loopback) << "OpenAL's loopback device should open";
    }

    /// Runs the game and the mixer side by side for `seconds`, and returns the
    /// last window of what was mixed (both channels summed).
    std::vector<float> advance(double seconds) {
        engine.step_frame(seconds);
        const auto frames = static_cast<std::size_t>(std::lround(seconds * mix_rate));
        const std::vector<float> mixed = mono(audio->render(frames));
        // Keeping only the end leaves out the moment of change itself: advance(0.3) returns the
        // stretch from 0.2 s to 0.3 s. A mix shorter than the window is returned whole, since
        // counting back further would pass its beginning.
        const std::size_t keep = std::min(mixed.size(), static_cast<std::size_t>(std::lround(window * mix_rate)));
        return std::vector<float>(mixed.end() - static_cast<std::ptrdiff_t>(keep), mixed.end());
    }
};

class LoopbackPitch : public Loopback, public ::testing::WithParamInterface<float> {};

// Even at pitch 2.2 a quarter of a second uses just 0.55 s of the 1 s clip, so no case reaches the
// loop's join. The tolerance is half a percent of the expected frequency, for example 3.3 Hz at
// 660 Hz.
TEST_P(LoopbackPitch, ASourceSoundsAtItsPitchTimesTheClipsFrequency) {
    const float pitch = GetParam();
    AudioSource& engine_sound = add_source("Body", {.clip = "low", .pitch = pitch, .loop = true});
    engine_sound.play();
    const std::vector<float> heard = advance(0.25);
    EXPECT_NEAR(testing::measured_frequency(heard), low_hz * pitch, 0.005 * low_hz * pitch)
        << "a 440 Hz clip at pitch " << pitch << " should sound at " << low_hz * pitch << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Pitches, LoopbackPitch, ::testing::Values(1.0f, 1.5f, 0.5f, 2.2f),
                         [](const ::testing::TestParamInfo<float>& pitch) {
                             return "pitch_" + harness::case_name(pitch.param);
                         });

// The levels measured first are the yardstick for the later steps, so the test does not depend on
// how loud the mixer makes a tone.
TEST_F(Loopback, MuteAndListenerPauseSilenceASourceWhileOneIgnoringThePausePlaysOn) {
    AudioSource& music = add_source("GamePlaySound", {.clip = "low", .loop = true});
    AudioSource& jingle = add_source("LevelCompleteSound", {.clip = "high", .loop = true, .ignore_listener_pause = true});
    music.play();
    jingle.play();
    const std::vector<float> both = advance(0.2);
    const double music_level = tone_level(both, low_hz);
    const double jingle_level = tone_level(both, high_hz);
    ASSERT_GT(music_level, 0.1) << "both sources should be heard at first";
    ASSERT_GT(jingle_level, 0.1);

    struct Step {
        const char* what;
        bool mute;
        bool paused;
        bool music_heard;
    };
    // The rows run in order on the same two sources, so the unmuted and resumed rows also show
    // that the silence of the row before can be undone.
    const Step steps[] = {
        {"muted", true, false, false},
        {"unmuted", false, false, true},
        {"listener paused", false, true, false},
        {"listener resumed", false, false, true},
    };
    for (const Step& step : steps) {
        music.set_mute(step.mute);
        audio->set_listener_paused(step.paused);
        const std::vector<float> heard = advance(0.2);
        if (step.music_heard) {
            EXPECT_NEAR(tone_level(heard, low_hz), music_level, 0.05 * music_level) << step.what;
        } else {
            EXPECT_LT(tone_level(heard, low_hz), 0.001 * music_level) << step.what << ": the music should be silent";
        }
        EXPECT_NEAR(tone_level(heard, high_hz), jingle_level, 0.05 * jingle_level)
            << step.what << ": the source that ignores the pause plays on";
    }
}

TEST_F(Loopback, ResumingContinuesTheClipWhereThePauseHeldIt) {
    AudioSource& clip = add_source("CheckpointSound", {.clip = "two_tone"});
    clip.play();
    advance(0.3);
    audio->set_listener_paused(true);
    EXPECT_LT(testing::rms(advance(1.0)), 1e-4) << "the paused clip is silent";
    audio->set_listener_paused(false);
    // 0.3 s had played; 0.3 s more is past the switch to 660 Hz, which a restart would not reach.
    const std::vector<float> heard = advance(0.3);
    EXPECT_NEAR(testing::measured_frequency(heard), 660.0, 3.3) << "the clip went on from 0.3 s, it did not restart";
    EXPECT_TRUE(clip.is_playing());
    // Clip time is now 0.6 + 0.5 = 1.1 s, and the window heard runs from 1.0 s to 1.1 s, just past
    // the end.
    EXPECT_LT(testing::rms(advance(0.5)), 1e-4) << "the device has played the rest of the clip";
    // The game's clock counts a frame's time when the next frame begins, one step behind this mixer.
    advance(0.3);
    // The source's clock has counted 0.3 + 0.3 + 0.5 = 1.1 s of unpaused time by now; the last
    // step was needed only to make that 0.5 s count.
    EXPECT_FALSE(clip.is_playing()) << "the source's own clock has ended the clip too";
}

TEST_F(Loopback, APieceInPartsPlaysItsStretchesInOrderAndLoopsRoundThemAll) {
    AudioSource& music = add_source("GamePlaySound", {.clip = "parts", .loop = true});
    music.play();
    struct Moment {
        double step;  // seconds mixed since the last moment; the 0.1 s heard end there
        double hz;
        const char* what;
    };
    const Moment moments[] = {
        {0.2, 660.0, "the first step plays the second stretch"},
        {0.4, 440.0, "then the first stretch, twice"},
        {0.3, 660.0, "past the end (0.75 s) it comes round to the first step"},
    };
    for (const Moment& m : moments) {
        EXPECT_NEAR(testing::measured_frequency(advance(m.step)), m.hz, 0.01 * m.hz) << m.what;
    }
    EXPECT_TRUE(music.is_playing());
}

TEST_F(Loopback, ADisabledSourceDoesNotSound) {
    AudioSource& tap = add_source("TapSound", {.clip = "low", .loop = true});
    tap.set_enabled(false);
    tap.play();
    EXPECT_LT(testing::rms(advance(0.2)), 1e-4) << "a disabled source must not play";

    tap.set_enabled(true);
    // The source has no play_on_start, so the test asks again after enabling it instead of relying
    // on the earlier request.
    tap.play();
    EXPECT_GT(tone_level(advance(0.2), low_hz), 0.1) << "enabled again, it plays";
    tap.set_enabled(false);
    EXPECT_LT(testing::rms(advance(0.2)), 1e-4) << "disabling a playing source silences it";
}

// Works on the stereo mix directly, because summing the channels as advance() does would lose the
// difference between the sides.
TEST_F(Loopback, ASpatialSourceOnTheListenersRightIsLouderOnTheRight) {
    // The listener looks along +z, so +x is to its right.
    engine.world().create("camera").add_component<AudioListener>();
    AudioSource& hit = add_source("hitSC", {.clip = "low", .loop = true, .spatial = true, .max_distance = 100.0f});
    hit.transform().set_position(Vec3(5.0f, 0.0f, 0.0f));
    hit.play();
    engine.step_frame(0.1);
    const std::vector<float> stereo = audio->render(4410);
    double left = 0.0, right = 0.0;
    // The samples alternate left and right, so steps of two visit whole frames. A silent mix fails
    // the check below as well, since 0 is not greater than 0.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left += std::abs(stereo[i]);
        right += std::abs(stereo[i + 1]);
    }
    EXPECT_GT(right, 2.0 * left) << "a sound 5 m to the right should be mostly in the right channel";
}

// A clip whose making waits until the test lets it go, as a long piece still being synthesised would.
class LoopbackWithoutWaiting : public testing::AudioTest {
protected:
    LoopbackWithoutWaiting() : AudioTest(AudioSettings::Output::loopback, gated_clips(), false) {}

    ClipRegistry gated_clips() {
        ClipRegistry clips;
        clips.add_lazy("late", [this] {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so release() can take it. The predicate covers spurious
            // wake-ups and a release that comes before the wait begins.
            released_.wait(lock, [this] { return open_; });
            return testing::sine_clip("late", low_hz, 1.0);
        });
        return clips;
    }

    void release() {
        {
            // Setting the flag under the mutex keeps the change from falling between the maker's
            // check of it and its going to sleep, which would lose the notification.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

    // Returns everything mixed and not just the last window, so the silence checks cover the whole
    // of each 0.1 s.
    std::vector<float> advance(double seconds) {
        engine.step_frame(seconds);
        return mono(audio->render(static_cast<std::size_t>(std::lround(seconds * mix_rate))));
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Five silent steps let 0.5 s of game time pass before the clip exists. That is long enough for a
// source that wrongly counted the waiting to be told from one that starts at 0.
TEST_F(LoopbackWithoutWaiting, ASourceWhoseClipIsStillBeingMadePlaysFromTheStartOnceItIsMade) {
    AudioSource& music = add_source("GamePlaySound", {.clip = "late", .loop = true});
    music.play();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_LT(testing::rms(advance(0.1)), 1e-4) << "nothing to hear while the clip is being made";
    }
    EXPECT_TRUE(music.is_playing()) << "it counts as playing all the same";
    EXPECT_EQ(music.time(), 0.0) << "its clip has not started";

    release();
    // Polls with find_made(), which gives null until the clip exists, where find() would wait for
    // it. The sleeps add up to at least a second before the test gives up.
    for (int tries = 0; tries < 500 && audio->clips().find_made("late") == nullptr; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(audio->clips().find_made("late"), nullptr) << "the background maker should have made the clip";
    advance(0.1);
    EXPECT_GT(tone_level(advance(0.1), low_hz), 0.1) << "made, it sounds";
    EXPECT_GT(music.time(), 0.0);
    // At most the two steps of 0.1 s since the release can count, 0.2 s in all, while the waiting
    // would have added another 0.5 s.
    EXPECT_LT(music.time(), 0.25) << "from its beginning, not from where the time spent waiting would have put it";
}

}  // namespace
}  // namespace engine
