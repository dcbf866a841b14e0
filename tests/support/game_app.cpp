#include "tests/support/game_app.h"

#include "content/runtime/game_modules.h"
#include "game/reset_statics.h"

namespace harness {

void reset_game_statics() { game::reset_statics(); }

GameApp::GameApp() {
    reset_game_statics();
    content::add_game_modules(engine());
}

GameApp::~GameApp() { reset_game_statics(); }

engine::Input& GameApp::input() { return engine().require<engine::Input>(); }

void GameApp::hold_key(engine::Key key) { input().queue(engine::KeyInput{key, true}); }

void GameApp::release_key(engine::Key key) { input().queue(engine::KeyInput{key, false}); }

}  // namespace harness
