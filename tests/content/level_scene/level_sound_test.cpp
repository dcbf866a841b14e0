#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/support/level_game.h"
#include "tests/support/sound_analysis.h"

// The level as it sounds: the game's own clips mixed by OpenAL's loopback
// device, frame by frame beside the game, with the keyboard riding.
namespace {

using harness::LevelGame;
using harness::mix_rate;

// One frame's worth of mixing for each frame stepped.
constexpr auto frames_per_step = static_cast<std::size_t>(mix_rate * LevelGame::frame_time + 0.5);
static_assert(frames_per_step * 60 == mix_rate, "the test's frame time divides the mixing rate");

class LevelSound : public ::testing::Test {
protected:
    static harness::LevelGameOptions options(int music_switch) {
        harness::LevelGameOptions wanted;
        wanted.sound = harness::GameSound::loopback;
        wanted.store = [music_switch](platform::PreferencesStore& store) {
            harness::LevelGameOptions::returning_player(store);
            store.set_int(game::keys::Music, music_switch);
        };
        return wanted;
    }

    engine::AudioSystem& audio() { return game->engine().require<engine::AudioSystem>(); }

    /// Steps the game for `seconds` and returns what was mixed meanwhile, interleaved stereo.
    std::vector<float> listen(double seconds) {
        std::vector<float> heard;
        const int steps = static_cast<int>(std::lround(seconds / LevelGame::frame_time));
        for (int i = 0; i < steps; ++i) {
            game->step_frames(1);
            const std::vector<float> mixed = audio().render(frames_per_step);
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
        return heard;
    }

    void start(int music_switch) {
        game = std::make_unique<LevelGame>(options(music_switch));
        ASSERT_EQ(audio().backend_kind(), engine::AudioSystem::BackendKind::loopback)
            << "OpenAL's loopback device should open";
        listen(7.3);  // the intro shots and the countdown, up to the riding controls
        ASSERT_TRUE(harness::shown(game->level().Input)) << "the riding controls are up";
    }

    std::unique_ptr<LevelGame> game;
};

/// Every sound source of the level controller.
std::vector<engine::AudioSource*> level_sources(game::GamePlay& level) {
    std::vector<engine::AudioSource*> sources;
    for (auto* field : {&level.GamePlaySound, &level.LevelCompleteSound, &level.LevelFailSound, &level.GhostMaleDying,
                        &level.BikeFallingSound, &level.AxeDownMove, &level.AxeFromDown, &level.GhostSoundEffect,
                        &level.ArrowandAxe, &level.CheckpointSound, &level.ButtonHitSound, &level.ThreeCount,
                        &level.TwoCount, &level.OneCount, &level.GhostChurchBell, &level.ScoreCounter, &level.EndScore}) {
        if (engine::AudioSource* source = field->get()) sources.push_back(source);
    }
    return sources;
}

// The engine loop fires 40 times a second at pitch 1 under a 40 Hz hum, its
// strongest low tone: the pitch turns it into 40 × pitch Hz.
constexpr double engine_hum_hz = 40.0;

/// The strongest tone between 15 and 100 Hz, in half-hertz steps.
double low_note(const std::vector<float>& stereo) {
    const std::vector<float> heard = harness::mono(stereo);
    double best_hz = 0.0;
    double best_level = 0.0;
    for (double hz = 15.0; hz <= 100.0; hz += 0.5) {
        const double level = harness::tone_level(heard, hz);
        if (level > best_level) {
            best_level = level;
            best_hz = hz;
        }
    }
    return best_hz;
}

TEST_F(LevelSound, TheEngineNoteRisesWhileTheThrottleKeyIsHeld) {
    start(1);  // the music switched off
    engine::AudioSource* note = game::bike_sounds::engine_of(game->bike().body->object());
    ASSERT_NE(note, nullptr);
    // The engine alone: no night around it, no bell from the "go" still ringing, no exhaust rumble idling under it.
    for (engine::AudioSource* other : level_sources(game->level())) other->set_mute(true);
    game::bike_sounds::exhaust_of(game->bike().object())->set_enabled(false);

    const double idle_hz = low_note(listen(0.5));
    EXPECT_NEAR(idle_hz, engine_hum_hz * 0.5, 1.5) << "idling at pitch 0.5";

    game->hold_key(engine::Key::up);
    std::vector<double> heard;
    for (int window = 0; window < 12; ++window) {
        heard.push_back(low_note(listen(0.25)));
        SCOPED_TRACE("window " + std::to_string(window));
        EXPECT_NEAR(heard.back(), engine_hum_hz * note->pitch(), 0.1 * engine_hum_hz * note->pitch())
            << "the mixed note follows the source's pitch, " << note->pitch();
        if (window > 0) {
            EXPECT_GE(heard.back(), heard[heard.size() - 2] - 1.0) << "it never falls while the key is held";
        }
    }
    EXPECT_GT(heard.front(), 1.8 * idle_hz) << "the key revs the engine at once";
    EXPECT_GT(heard.back(), heard.front() + 3.0) << "and the note climbs on as the bike gathers speed";
    EXPECT_GT(game->bike_x(), 1.0f) << "and the bike rides";
}

TEST_F(LevelSound, EverySoundAtOnceStaysBelowFullScale) {
    start(0);  // the music on
    game->hold_key(engine::Key::up);
    listen(1.0);
    // Every source of the level and the bike, and one more for each clip of the game at full volume: more than a
    // ride can ever play together.
    std::vector<engine::AudioSource*> everything = level_sources(game->level());
    engine::Object& extra = game->world().create("Every Clip");
    for (const std::string& clip : audio().clips().names()) {
        everything.push_back(&game->world().create(clip, &extra).add_component<engine::AudioSource>(
            engine::AudioSourceSettings{.clip = clip, .loop = true}));
    }
    float loudest = 0.0f;
    for (int round = 0; round < 4; ++round) {
        for (engine::AudioSource* source : everything) source->play();
        loudest = std::max(loudest, harness::peak(listen(0.5)));
    }
    EXPECT_LT(loudest, 1.0f) << "a sample at full scale is a sample clipped";
    EXPECT_LE(loudest, engine::AudioSystem::mix_headroom + 0.02f) << "the mix keeps to its headroom";
    EXPECT_GT(loudest, 0.1f) << "turned down, but still heard";
    EXPECT_LT(audio().mix_scale(), 0.5f) << "everything at once is far more than fits, so all of it is turned down";
}

}  // namespace
