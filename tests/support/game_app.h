#pragma once

#include "engine/input/input.h"
#include "tests/support/test_app.h"

namespace harness {

/// A headless game: the test app plus the game's engine modules (input, UI,
/// physics, null sound and drawing), with every shared flag of the game at the
/// value a new run of the program starts with.
class GameApp : public TestApp {
public:
    GameApp();
    ~GameApp();

    engine::Input& input();
    /// Holds or lets go of a key from the next frame on.
    void hold_key(engine::Key key);
    void release_key(engine::Key key);
};

/// The game's statics as a fresh run of the program has them (game::reset_statics).
void reset_game_statics();

}  // namespace harness
