#pragma once

#include "engine/input/input.h"
#include "tests/support/test_app.h"

namespace harness {

/// What a headless game hears.
enum class GameSound {
    silent,    ///< the null backend with silent clips: the journal records what would play
    loopback,  ///< the game's own clips mixed by OpenAL's loopback device at mix_rate, rendered on request
};

/// A headless game: the test app plus the game's engine modules (input, UI,
/// physics, sound and null drawing), with every shared flag of the game at the
/// value a new run of the program starts with.
class GameApp : public TestApp {
public:
    explicit GameApp(GameSound sound = GameSound::silent);
    ~GameApp();

    engine::Input& input();
    /// Holds or lets go of a key from the next frame on.
    void hold_key(engine::Key key);
    void release_key(engine::Key key);
};

/// The game's statics as a fresh run of the program has them (game::reset_statics).
void reset_game_statics();

}  // namespace harness
