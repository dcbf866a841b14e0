/*
 * Checks what sources, listeners and clips do when the audio module runs without sound output, so
 * results come from the journal of events and from the sources' own state instead of from mixed
 * samples. NullAudio builds an engine over a registry holding one clip, and the parameterised
 * fixtures derive from it to run one scenario over a table of cases. Tests create sources, change
 * them or the listener, step frames of a chosen length where time matters, and then read the
 * playing state, position, gain and journal counts. The closing test builds its own engine to ask
 * for a device that does not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "tests/support/case_names.h"

namespace engine {
namespace {

using testing::AudioTest;

// At one second long, a position in seconds is also the fraction of the clip that has played. This
// is the only name registered, which lets tests use other names as unknown clips.
ClipRegistry one_second_clip() {
    ClipRegistry clips;
    clips.add(testing::sine_clip("one_second", 440.0, 1.0));
    return clips;
}

// Frames of 1/8 s add up exactly in binary, so clip ends fall on known frames.
constexpr double eighth = 0.125;

// Googletest constructs the fixture anew for each test, so every test starts with its own engine
// and an empty journal, and counts can be compared with exact numbers.
class NullAudio : public AudioTest {
protected:
    NullAudio() : AudioTest(AudioSettings::Output::none, one_second_clip()) {}

    // Dereferences the module's journal pointer, so it needs a backend that keeps one; the
    // no-output setting above provides it.
    const AudioJournal& journal() const { return *audio->journal(); }
};

// The changes are spread over frames so that their stamps differ: a record carries the number of
// frames stepped so far, which gives play 1, pitch 2, mute 3 and stop 4. The source loops, so no
// end event can slip in among the four.
TEST_F(NullAudio, JournalRecordsWhatPlayedWithItsSettingsAndFrame) {
    AudioSource& engine_sound = add_source("Body", {.clip = "one_second", .volume = 0.8f, .pitch = 1.3f, .loop = true});
    engine.step_frame();
    engine_sound.play();
    engine.step_frame();
    engine_sound.set_pitch(1.7f);
    engine_sound.set_pitch(1.7f);  // no change, no record
    engine.step_frame();
    engine_sound.set_mute(true);
    engine.step_frame();
    engine_sound.stop();
    engine_sound.stop();  // already stopped, no record

    const std::vector<AudioEvent>& events = journal().events();
    // This has to be an ASSERT, because the indexed reads below would run past the vector if fewer
    // events were recorded.
    ASSERT_EQ(events.size(), 4u) << "one play, one pitch change, one mute and one stop should be recorded";
    EXPECT_EQ(events[0].kind, AudioEventKind::play);
    EXPECT_EQ(events[0].object_name, "Body");
    EXPECT_EQ(events[0].clip, "one_second");
    EXPECT_EQ(events[0].frame, 1u) << "the play happened after the first frame";
    EXPECT_FLOAT_EQ(events[0].pitch, 1.3f);
    EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
    EXPECT_FALSE(events[0].mute);
    EXPECT_EQ(events[1].kind, AudioEventKind::pitch);
    EXPECT_FLOAT_EQ(events[1].pitch, 1.7f);
    EXPECT_EQ(events[1].frame, 2u);
    EXPECT_EQ(events[2].kind, AudioEventKind::mute);
    EXPECT_TRUE(events[2].mute);
    EXPECT_EQ(events[3].kind, AudioEventKind::stop);
    EXPECT_EQ(events[3].frame, 4u);
    EXPECT_TRUE(events[3].object) << "the record keeps a handle to the source's object";
}

// The order of the calls matters: both listener changes come before the source's volume change, so
// that last record has to carry the pause and the 0.25 although it is about the source alone.
TEST_F(NullAudio, ListenerChangesAreRecordedAndStamped) {
    AudioSource& music = add_source("GamePlaySound", {.clip = "one_second", .loop = true});
    music.play();
    audio->set_listener_paused(true);
    audio->set_listener_volume(0.25f);
    music.set_volume(0.5f);

    EXPECT_EQ(journal().count(AudioEventKind::listener_pause), 1u);
    EXPECT_EQ(journal().count(AudioEventKind::listener_volume), 1u);
    const AudioEvent* change = journal().last(AudioEventKind::volume, "GamePlaySound");
    ASSERT_NE(change, nullptr) << "a source's volume change should be recorded";
    EXPECT_TRUE(change->listener_paused) << "each record carries the listener state of its moment";
    EXPECT_FLOAT_EQ(change->listener_volume, 0.25f);
}

// How a source with play-on-start comes to life, and how often it plays.
struct WakeCase {
    const char* name;
    // True creates the source inside an open World::BuildScope; false adds it to the running
    // world, where it wakes at once.
    bool built_in_scope;
    // Switches off only the parent, before the source exists; the source's own object is left
    // active.
    bool parent_inactive;
    // Applied after the source has been added. Outside a build scope the source would already have
    // played by then, so the table combines this flag only with a build.
    bool source_disabled;
};

class PlayOnStart : public NullAudio, public ::testing::WithParamInterface<WakeCase> {};

// Runs in two halves: the state right after creation, then the state once whatever held the source
// back is lifted. Sources that could not play in the first half must catch up in the second, and
// those that did play must not play twice.
TEST_P(PlayOnStart, PlaysOnceWhenItFirstWakesActiveAndEnabled) {
    const WakeCase& c = GetParam();
    Object& parent = engine.world().create("parent");
    if (c.parent_inactive) parent.set_active(false);
    AudioSource* source = nullptr;
    {
        // Held through a pointer so that some cases can do without a scope. Its destruction at the
        // closing brace ends the build and lets the source wake.
        std::unique_ptr<World::BuildScope> scope;
        if (c.built_in_scope) scope = std::make_unique<World::BuildScope>(engine.world());
        AudioSourceSettings settings{.clip = "one_second", .loop = true, .play_on_start = true};
        source = &add_source("LobbySound", settings, &parent);
        if (c.source_disabled) source->set_enabled(false);
        if (c.built_in_scope) {
            EXPECT_EQ(journal().count(AudioEventKind::play), 0u) << "nothing plays before the build closes";
        }
    }
    // For under_inactive_parent this is false, so the journal must still show 0 plays although the
    // build has closed; for built_active it is true and the count is 1 already, with no frame
    // stepped.
    const bool awake_now = !c.parent_inactive && !c.source_disabled;
    EXPECT_EQ(source->is_playing(), awake_now);
    EXPECT_EQ(journal().count(AudioEventKind::play), awake_now ? 1u : 0u);

    // Both calls run for all cases. On a source that is already awake they must not trigger
    // another play, and the ten frames after them would show a play repeated by a later step.
    parent.set_active(true);
    source->set_enabled(true);
    for (int i = 0; i < 10; ++i) engine.step_frame();
    EXPECT_TRUE(source->is_playing()) << "the source plays once it is active and enabled";
    EXPECT_EQ(journal().count(AudioEventKind::play, "LobbySound"), 1u) << "play-on-start plays exactly once";
}

INSTANTIATE_TEST_SUITE_P(Wake, PlayOnStart,
                         ::testing::Values(WakeCase{"built_active", true, false, false},
                                           WakeCase{"added_active", false, false, false},
                                           WakeCase{"under_inactive_parent", true, true, false},
                                           WakeCase{"disabled_then_enabled", true, false, true}),
                         testing::case_name<WakeCase>);

// Play-on-start is tied to waking, not to the source's lifetime: the first play comes when the
// source is added, the second when it is enabled again, with one stop between them. No frame is
// stepped, so the changes have to take effect within the calls themselves.
TEST_F(NullAudio, PlayOnStartPlaysAgainWhenTheSourceIsEnabledAgain) {
    // The engine sound is switched off over the pause menu and back on at resume.
    AudioSource& engine_sound = add_source("Body", {.clip = "one_second", .loop = true, .play_on_start = true});
    engine_sound.set_enabled(false);
    EXPECT_FALSE(engine_sound.is_playing()) << "disabling a playing source stops it";
    engine_sound.set_enabled(true);
    EXPECT_TRUE(engine_sound.is_playing());
    EXPECT_EQ(journal().count(AudioEventKind::play, "Body"), 2u);
    EXPECT_EQ(journal().count(AudioEventKind::stop, "Body"), 1u);
}

// The source has no play_on_start, so the one play recorded can only come from the request made
// inside the scope. That request must be kept until the closing brace and then carried out once.
TEST_F(NullAudio, PlayAskedForDuringABuildHappensWhenTheSourceWakes) {
    AudioSource* source = nullptr;
    {
        World::BuildScope scope(engine.world());
        source = &add_source("GhostChurchBell", {.clip = "one_second"});
        source->play();
        EXPECT_FALSE(source->is_playing());
    }
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(journal().count(AudioEventKind::play), 1u);
}

// Each case sets one of the two flags, so a failure tells which way of silencing a source is at
// fault.
struct SilentCase {
    const char* name;
    bool disable_source;
    bool deactivate_object;
};

class SilentSource : public NullAudio, public ::testing::WithParamInterface<SilentCase> {};

// Covers both orders: silencing a source that already plays, and asking an already silenced source
// to play.
TEST_P(SilentSource, CannotPlayAndStopsWhenSilenced) {
    const SilentCase& c = GetParam();
    AudioSource& playing = add_source("playing", {.clip = "one_second", .loop = true});
    playing.play();
    const auto silence = [&](AudioSource& source) {
        if (c.disable_source) source.set_enabled(false);
        if (c.deactivate_object) source.object().set_active(false);
    };
    silence(playing);
    EXPECT_FALSE(playing.is_playing()) << "silencing a playing source stops it";
    EXPECT_EQ(journal().count(AudioEventKind::stop, "playing"), 1u);

    AudioSource& idle = add_source("idle", {.clip = "one_second"});
    silence(idle);
    idle.play();
    // The frame gives a request remembered by play() its chance to start. Unlike a request made
    // during a build, this one must not lead to a play.
    engine.step_frame();
    EXPECT_FALSE(idle.is_playing()) << "a disabled source or one on an inactive object must not play";
    EXPECT_EQ(journal().count(AudioEventKind::play, "idle"), 0u);
    EXPECT_FLOAT_EQ(idle.effective_gain(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Silenced, SilentSource,
                         ::testing::Values(SilentCase{"disabled", true, false}, SilentCase{"inactive", false, true}),
                         testing::case_name<SilentCase>);

struct EndCase {
    float pitch;
    int last_playing_frame;  // frames of 1/8 s after which the 1 s clip still plays
};

class ClipEnd : public NullAudio, public ::testing::WithParamInterface<EndCase> {};

// At pitch 1 the first step starts the clip at its end and the loop adds 7 more, so 7/8 s has
// played and the source still runs; the next step completes 8/8 and ends it. At pitch 2 each step
// is worth 1/4 s of clip, so 3 steps reach 3/4 and one more ends it.
TEST_P(ClipEnd, ANonLoopingClipEndsAfterItsLengthOverPitchOfRealTime) {
    const EndCase& c = GetParam();
    // The outcome panels stop game time; sounds go on in real time.
    engine.clock().set_time_scale(0.0);
    AudioSource& jingle = add_source("LevelCompleteSound", {.clip = "one_second", .pitch = c.pitch});
    jingle.play();
    engine.step_frame(eighth);  // the clip reaches the device at the end of this frame
    // Counts from 1 because the step above is already one of the frames in last_playing_frame.
    for (int frame = 1; frame < c.last_playing_frame; ++frame) engine.step_frame(eighth);
    EXPECT_TRUE(jingle.is_playing()) << "still playing " << c.last_playing_frame * eighth << " s after it started";
    engine.step_frame(eighth);
    EXPECT_FALSE(jingle.is_playing()) << "a 1 s clip at pitch " << c.pitch << " lasts " << 1.0 / c.pitch << " s";
    EXPECT_EQ(journal().count(AudioEventKind::end, "LevelCompleteSound"), 1u);
    EXPECT_EQ(journal().count(AudioEventKind::stop, "LevelCompleteSound"), 0u) << "an end is not a stop";
}

// At pitch p the clip lasts 1/p s: 8/p frames of 1/8 s after the frame that started it.
INSTANTIATE_TEST_SUITE_P(Pitches, ClipEnd, ::testing::Values(EndCase{1.0f, 8}, EndCase{2.0f, 4}, EndCase{0.5f, 16}),
                         [](const ::testing::TestParamInfo<EndCase>& end) {
                             // Googletest accepts only letters, digits and underscores in a
                             // parameter name, so a value such as 0.5 cannot be printed into it as
                             // it stands.
                             return "pitch_" + harness::case_name(end.param.pitch);
                         });

// The first of the 11 steps only starts the clip. The other ten add 1.25 s, and taking off one
// full length leaves 0.25.
TEST_F(NullAudio, ALoopingClipKeepsPlayingAndWrapsItsPosition) {
    AudioSource& engine_sound = add_source("Body", {.clip = "one_second", .loop = true});
    engine_sound.play();
    for (int frame = 0; frame < 11; ++frame) engine.step_frame(eighth);
    EXPECT_TRUE(engine_sound.is_playing());
    EXPECT_DOUBLE_EQ(engine_sound.time(), 0.25) << "10 frames of 1/8 s into a 1 s loop is a quarter second in";
}

// Two steps bring both sources to 1/8 s, one to start them and one to advance. The 20 paused
// frames last 2.5 s, more than either clip has left, so a pause that failed to hold the music
// would end it. After the resume, 6 frames bring the music to 7/8 s and the seventh to its end.
TEST_F(NullAudio, ListenerPauseHoldsSourcesExceptThoseThatIgnoreIt) {
    AudioSource& music = add_source("GamePlaySound", {.clip = "one_second"});
    AudioSource& jingle = add_source("LevelCompleteSound", {.clip = "one_second", .ignore_listener_pause = true});
    music.play();
    jingle.play();
    engine.step_frame(eighth);
    engine.step_frame(eighth);
    audio->set_listener_paused(true);
    for (int frame = 0; frame < 20; ++frame) engine.step_frame(eighth);

    EXPECT_TRUE(music.is_playing()) << "a held source is still playing";
    // Being held adds to playing and does not replace it, so code that waits for a sound to finish
    // does not take a pause for the end.
    EXPECT_TRUE(music.is_held());
    EXPECT_DOUBLE_EQ(music.time(), eighth) << "a held source's position waits";
    EXPECT_FLOAT_EQ(music.effective_gain(), 0.0f) << "a held source is silent";
    EXPECT_FALSE(jingle.is_playing()) << "a source that ignores the pause plays on to its end";

    audio->set_listener_paused(false);
    EXPECT_FALSE(music.is_held());
    EXPECT_GT(music.effective_gain(), 0.0f);
    for (int frame = 0; frame < 6; ++frame) engine.step_frame(eighth);
    EXPECT_TRUE(music.is_playing()) << "resuming goes on from where the source was, not from its end";
    engine.step_frame(eighth);
    EXPECT_FALSE(music.is_playing()) << "the rest of the clip, 7/8 s, has played";
}

// Here the pause comes before the play, so the position must stay at 0. The 2.5 s stepped would
// have ended the 1 s clip had its clock been running.
TEST_F(NullAudio, AClipPlayedDuringThePauseWaitsForTheResume) {
    audio->set_listener_paused(true);
    AudioSource& tap = add_source("TapSound", {.clip = "one_second"});
    tap.play();
    for (int frame = 0; frame < 20; ++frame) engine.step_frame(eighth);
    EXPECT_TRUE(tap.is_held());
    EXPECT_DOUBLE_EQ(tap.time(), 0.0);
}

struct GainCase {
    const char* name;
    float volume;
    bool mute;
    float listener_volume;
    // Exempts the source from the listener's volume only. Mute still wins, as the
    // muted_ignoring_listener case shows.
    bool ignore_listener_volume;
    float expected;
};

class Gain : public NullAudio, public ::testing::WithParamInterface<GainCase> {};

// The gain is the source volume times the listener volume, with mute forcing 0 and the ignore flag
// leaving the listener out. So listener_half gives 0.8 x 0.5 = 0.4, while ignores_listener_off
// stays at 0.6 with the listener at 0. The gain is read without stepping a frame, so it must
// follow the settings at once.
TEST_P(Gain, VolumeMuteAndListenerVolumeCombine) {
    const GainCase& c = GetParam();
    AudioSource& source = add_source("ScoreCounter", {.clip = "one_second",
                                                      .volume = c.volume,
                                                      .loop = true,
                                                      .mute = c.mute,
                                                      .ignore_listener_volume = c.ignore_listener_volume});
    audio->set_listener_volume(c.listener_volume);
    source.play();
    EXPECT_FLOAT_EQ(source.effective_gain(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gain,
                         ::testing::Values(GainCase{"plain", 0.8f, false, 1.0f, false, 0.8f},
                                           GainCase{"muted", 0.8f, true, 1.0f, false, 0.0f},
                                           GainCase{"listener_half", 0.8f, false, 0.5f, false, 0.4f},
                                           GainCase{"listener_off", 1.0f, false, 0.0f, false, 0.0f},
                                           GainCase{"ignores_listener_off", 0.6f, false, 0.0f, true, 0.6f},
                                           GainCase{"muted_ignoring_listener", 0.6f, true, 0.0f, true, 0.0f}),
                         testing::case_name<GainCase>);

struct RollOffCase {
    float distance;
    float expected;
};

class RollOff : public NullAudio, public ::testing::WithParamInterface<RollOffCase> {};

// Gain is 1 up to 2 m, 0 from 12 m on, and (12 - d) / 10 in between: 7 m gives 0.5 and 9.5 m gives
// 0.25.
TEST_P(RollOff, SpatialSourcesFadeLinearlyBetweenMinAndMaxDistance) {
    Object& camera = engine.world().create("camera");
    camera.add_component<AudioListener>();
    // The listener stands away from the origin and the source shares its x, so their distance is
    // just the y offset. Measuring from the origin would show up: at distance 0 it would find 10 m
    // and give 0.2 instead of 1.
    camera.transform().set_position(Vec3(10.0f, 0.0f, 0.0f));
    AudioSource& crack = add_source("bonesCrack", {.clip = "one_second",
                                                   .loop = true,
                                                   .spatial = true,
                                                   .min_distance = 2.0f,
                                                   .max_distance = 12.0f});
    crack.transform().set_position(Vec3(10.0f, GetParam().distance, 0.0f));
    crack.play();
    EXPECT_NEAR(crack.effective_gain(), GetParam().expected, 1e-6f) << "at " << GetParam().distance << " m";
}

// Takes both edges of the ramp, two points inside it, and one point beyond each edge, where the
// gain must stay clamped.
INSTANTIATE_TEST_SUITE_P(Distances, RollOff,
                         ::testing::Values(RollOffCase{0.0f, 1.0f}, RollOffCase{2.0f, 1.0f}, RollOffCase{7.0f, 0.5f},
                                           RollOffCase{9.5f, 0.25f}, RollOffCase{12.0f, 0.0f},
                                           RollOffCase{40.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<RollOffCase>& roll_off) {
                             return "at_" + harness::case_name(roll_off.param.distance) + "_m";
                         });

// Follows the choice of listener through four states: the main camera's, the UI camera's once
// enabled, the main one again, and none. The cameras stand 100 m apart, twice the source's
// max_distance, so the spatial gain flips between 1 and 0 with the choice.
TEST_F(NullAudio, TheLastEnabledListenerIsHeardAndFlatSourcesIgnoreDistance) {
    Object& main_camera = engine.world().create("RCCCamera");
    main_camera.add_component<AudioListener>();
    Object& ui_camera = engine.world().create("UICamera");
    ui_camera.transform().set_position(Vec3(100.0f, 0.0f, 0.0f));
    auto& ui_listener = ui_camera.add_component<AudioListener>();
    // A listener starts out enabled, so this one has to be switched off before the main camera's
    // can be the one heard.
    ui_listener.set_enabled(false);

    AudioSource& spatial = add_source("hit", {.clip = "one_second", .loop = true, .spatial = true,
                                              .min_distance = 1.0f, .max_distance = 50.0f});
    AudioSource& flat = add_source("music", {.clip = "one_second", .loop = true});
    spatial.play();
    flat.play();
    EXPECT_EQ(audio->listener(), main_camera.get_component<AudioListener>());
    EXPECT_FLOAT_EQ(spatial.effective_gain(), 1.0f) << "the source sits on the main camera's listener";

    ui_listener.set_enabled(true);
    EXPECT_EQ(audio->listener(), &ui_listener) << "the listener enabled last is the one heard";
    EXPECT_FLOAT_EQ(spatial.effective_gain(), 0.0f) << "100 m from the UI camera is beyond 50 m";
    EXPECT_FLOAT_EQ(flat.effective_gain(), 1.0f) << "a 2D source does not fade with distance";

    ui_listener.set_enabled(false);
    EXPECT_FLOAT_EQ(spatial.effective_gain(), 1.0f) << "switching the UI listener off returns to the main camera";
    // The component itself stays enabled here; deactivating its object must be enough to take the
    // listener out of the choice.
    main_camera.set_active(false);
    EXPECT_EQ(audio->listener(), nullptr);
    EXPECT_FLOAT_EQ(spatial.effective_gain(), 1.0f) << "with no listener a spatial source sounds flat";
}

// Two play requests against one logged line show that the message is not repeated per attempt, so
// a sound triggered again and again does not flood the log.
TEST_F(NullAudio, AnUnknownClipLogsOnceAndDoesNotPlay) {
    LogRecorder log(engine.log());
    AudioSource& source = add_source("ArrowandAxe", {.clip = "no_such_clip"});
    source.play();
    source.play();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(log.count("AudioSource on 'ArrowandAxe' has no clip named 'no_such_clip'"), 1u);
    EXPECT_EQ(journal().count(AudioEventKind::play), 0u);
}

// What counts is whether the name differs: the same name leaves playback running, another one ends
// it at once, even though the registry here has no clip called "other".
TEST_F(NullAudio, ChangingTheClipStopsTheSource) {
    AudioSource& source = add_source("ThreeCount", {.clip = "one_second", .loop = true});
    source.play();
    source.set_clip("one_second");
    EXPECT_TRUE(source.is_playing()) << "setting the same clip again changes nothing";
    source.set_clip("other");
    EXPECT_FALSE(source.is_playing());
}

// The source reference must not be used once its object is destroyed, so the checks after that
// point read only the journal and find its records by name.
TEST_F(NullAudio, DestroyingAPlayingSourceStopsItAndTheModuleForgetsIt) {
    AudioSource& source = add_source("GhostSoundEffect", {.clip = "one_second", .loop = true});
    source.play();
    engine.step_frame();
    engine.world().destroy(source.object());
    engine.step_frame();
    engine.step_frame();  // must not touch the freed source
    EXPECT_EQ(journal().count(AudioEventKind::stop, "GhostSoundEffect"), 1u);
    const AudioEvent* stop = journal().last(AudioEventKind::stop, "GhostSoundEffect");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->object) << "the record's handle tests false once the object is gone";
    EXPECT_EQ(stop->object_name, "GhostSoundEffect") << "the name outlives the object";
}

// A plain TEST fits here because the AudioTest fixture creates the audio module in its
// constructor, before a log recorder could be attached. The registry can be empty, as nothing is
// played.
TEST(AudioFallback, AMissingDeviceFallsBackToTheNullBackendWithOneInfoLine) {
    Engine engine;
    LogRecorder log(engine.log());
    AudioSettings settings;
    settings.device_name = "nocturne-no-such-device";
    auto audio = AudioSystem::create(engine, ClipRegistry{}, settings);
    EXPECT_EQ(audio->backend_kind(), AudioSystem::BackendKind::null);
    ASSERT_NE(audio->journal(), nullptr) << "the null backend keeps a journal";
    ASSERT_EQ(log.lines().size(), 1u) << "exactly one line tells why the game is silent";
    EXPECT_EQ(log.lines()[0].level, LogLevel::info);
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("nocturne-no-such-device"));
}

}  // namespace
}  // namespace engine
