/*
 * Builds the headless game on top of TestApp and resets the game's shared statics at both ends of
 * its life, so that one game in a test process doesn't hand its flags to the next.
 */
#include "tests/support/game_app.h"

#include "content/runtime/game_modules.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "game/reset_statics.h"
#include "tests/support/sound_analysis.h"

namespace harness {

void reset_game_statics() { game::reset_statics(); }

// The statics go back before any module is added. With silent sound `audio` stays null and is
// passed on that way; only loopback creates an audio system here.
GameApp::GameApp(GameSound sound) {
    reset_game_statics();
    std::unique_ptr<engine::AudioSystem> audio;
    if (sound == GameSound::loopback) {
        engine::AudioSettings loopback;
        loopback.output = engine::AudioSettings::Output::loopback;
        loopback.loopback_sample_rate = mix_rate;
        audio = engine::AudioSystem::create(engine(), engine::ClipRegistry::synthesised(), loopback);
    }
    content::add_game_modules(engine(), nullptr, std::move(audio));
}

GameApp::~GameApp() { reset_game_statics(); }

engine::Input& GameApp::input() { return engine().require<engine::Input>(); }

void GameApp::hold_key(engine::Key key) { input().queue(engine::KeyInput{key, true}); }

void GameApp::release_key(engine::Key key) { input().queue(engine::KeyInput{key, false}); }

}  // namespace harness
