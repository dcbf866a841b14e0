#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_scene/level_scene.h"
#include "tests/support/phone_game.h"

namespace game {
class GamePlay;
class Motorcycle_Controller;
class TimerGame;
}  // namespace game

namespace harness {

/// A short flat level for timelines, as a level file's text: the start
/// checkpoint at 0, two more at 12 and 30 m, the finish at 48 m.
std::string flat_level_text(float seconds_on_the_clock = 180.0f);

struct LevelGameOptions {
    /// The level index played (MainMenuGame::WhichLevelLoad).
    int level_index = 0;
    /// What the preferences store holds before the scene loads; the default
    /// is a returning player: tutorial done, sound and vibration on, bike 0.
    std::function<void(platform::PreferencesStore&)> store = returning_player;
    /// Every level index reads this file text (see flat_level_text)...
    std::string level_text = flat_level_text();
    /// ...unless the levels come from here (content::load_level: the built-in files).
    content::LevelSource levels;
    /// Both ad networks answer at once and always fill.
    platform::AdSettings ads = instant_ads();
    GameSound sound = GameSound::silent;

    static void returning_player(platform::PreferencesStore& store);
    static void new_player(platform::PreferencesStore&) {}
};

/// The level scene on the headless game, entered as `nocturne --level N`
/// enters it, with the phone's services in memory (add_phone_services_in_memory)
/// and a player who consented to adverts in an earlier run. Construction builds the scene; the level
/// controller starts in the first stepped frame.
class LevelGame : public PhoneGame {
public:
    explicit LevelGame(const LevelGameOptions& options = {});

    game::GamePlay& level();
    game::TimerGame& timer();
    /// The live bike's controller (the level controller's CurrentBall).
    game::Motorcycle_Controller& bike();
    /// Puts a solid block where the rider's body trigger is, steps until the
    /// rider has crashed into it, as against a wall, and takes the block away.
    void crash_rider();
    /// Holds the throttle until the bike's chassis passes `x` (or `max_seconds` pass).
    bool ride_to(float x, double max_seconds = 20.0);
    /// Holds the brake until the bike stands (or `max_seconds` pass).
    bool stop_bike(double max_seconds = 5.0);
    /// The bike's chassis position along the track.
    float bike_x();
    /// Shows the rewarded advert that is up for `seconds`, then closes it.
    void watch_advert(double seconds = 5.5);
};

/// Shown to the player: the object and every parent active.
bool shown(const engine::ObjectRef& object);
/// A player's tap on the first active button of that name; false when no button takes it.
bool click(LevelGame& game, std::string_view button);
/// The same tap, failing the test when no button takes it.
void tap(LevelGame& game, std::string_view button);
/// How many level reports with this status ("Started", "Completed", "Failed") were sent.
long level_reports(const LevelGame& game, std::string_view status);
/// A returning player's run from its first frame (the level controller starts) past the
/// countdown: riding controls, clock and in-play buttons up.
void play_through_countdown(LevelGame& game);

}  // namespace harness
