#include "tests/support/game_app.h"

#include "content/runtime/game_modules.h"
#include "game/bike/body_trigger.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/checkpoint.h"
#include "game/level/game_play.h"

namespace harness {

void reset_game_statics() {
    game::Motorcycle_Controller::ResetStatics();
    game::BodyTrigger::ResetStatics();
    game::Checkpoint::ResetStatics();
    game::GamePlay::Instance = {};
}

GameApp::GameApp() {
    reset_game_statics();
    content::add_game_modules(engine());
}

GameApp::~GameApp() { reset_game_statics(); }

engine::Input& GameApp::input() { return *engine().module<engine::Input>(); }

void GameApp::hold_key(engine::Key key) { input().queue(engine::KeyInput{key, true}); }

void GameApp::release_key(engine::Key key) { input().queue(engine::KeyInput{key, false}); }

}  // namespace harness
