/*
 * Runs one level headlessly and drives it as a player would. The constructor turns the options
 * into a level source, registers the scenes with it and opens the level; stepping frames then
 * starts the controllers, which level(), timer() and bike() look up afresh on each call. The
 * riding helpers queue a key, step until a condition or a time limit, and let go again, while the
 * free functions work on the UI and the recorded analytics events.
 */
#include "tests/support/level_game.h"

#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/level_scene/level_start.h"
#include "content/levels/level_loader.h"
#include "content/runtime/game_scenes.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/store_keys.h"
#include "platform/ads/ad_screen.h"

namespace harness {

// Doubled braces are fmt's escape for literal ones; the single pair after "time" is the only
// placeholder.
std::string flat_level_text(float seconds_on_the_clock) {
    return fmt::format(R"({{
        "time": {},
        "start": 0,
        "checkpoints": [0, 12, 30],
        "finish": 48,
        "lerp": {{"position": [56, 4, -12], "look_at": [48, 3, 2]}},
        "pieces": [{{"type": "ground", "x": -20, "length": 120}}],
        "scenery": []
    }})",
                       seconds_on_the_clock);
}

void LevelGameOptions::returning_player(platform::PreferencesStore& store) {
    store.set_int(game::keys::Tutorial, 1);
}

LevelGame::LevelGame(const LevelGameOptions& options)
    : PhoneGame(PhoneServicesOptions{.ads = options.ads}, options.sound) {
    if (options.store) options.store(prefs());
    content::LevelSource levels = options.levels;
    if (!levels) {
        // The text is copied into the lambda because the source can outlive `options`. Every index
        // parses the same text, so the index is stamped on afterwards; a failed load has no level
        // to stamp and goes back as it is. Index 3 is parsed under the name level_03.json.
        levels = [text = options.level_text](int index) {
            content::LevelLoad load = content::parse_level(text, fmt::format("level_{:02}.json", index));
            if (load) content::set_level_index(*load.level, index);
            return load;
        };
    }
    content::GameSceneOptions scenes;
    scenes.levels = std::move(levels);
    content::register_game_scenes(engine().scenes(), std::move(scenes));
    content::open_level_directly(engine(), options.level_index);
}

game::GamePlay& LevelGame::level() {
    game::GamePlay* level = game::GamePlay::Instance.get();
    if (!level) {
        ADD_FAILURE() << "no level controller has started";
        throw std::logic_error("no level controller");
    }
    return *level;
}

game::TimerGame& LevelGame::timer() {
    game::TimerGame* timer = game::TimerGame::Instance.get();
    if (!timer) {
        ADD_FAILURE() << "no level timer has started";
        throw std::logic_error("no level timer");
    }
    return *timer;
}

// An empty CurrentBall and an object without the controller both end in the same failure and
// throw.
game::Motorcycle_Controller& LevelGame::bike() {
    engine::Object* bike = level().CurrentBall.get();
    game::Motorcycle_Controller* controller = bike ? bike->get_component<game::Motorcycle_Controller>() : nullptr;
    if (!controller) {
        ADD_FAILURE() << "no live bike";
        throw std::logic_error("no live bike");
    }
    return *controller;
}

void LevelGame::crash_rider() {
    engine::Object* trigger = bike().object().find_in_tree("BodyTrigger");
    ASSERT_NE(trigger, nullptr);
    engine::Object& block = world().create("Crash Block");
    block.transform().set_position(trigger->transform().position());
    block.add_component<engine::BoxCollider>().set_size(engine::Vec3(0.3f));
    // This check doesn't end the function, so the block is still taken away when the rider misses
    // it.
    EXPECT_TRUE(step_until([] { return game::Motorcycle_Controller::crash; }, 0.5)) << "the rider should hit the block";
    // Gone again, so a bike placed back at a checkpoint before it rides on freely.
    world().destroy(block);
    step_frames(1);
}

float LevelGame::bike_x() { return bike().body->object().transform().position().x; }

bool LevelGame::ride_to(float x, double max_seconds) {
    hold_key(engine::Key::up);
    const bool reached = step_until([&] { return bike_x() >= x; }, max_seconds);
    // Releasing only queues the key event; the extra frame lets the input take it before the
    // caller goes on. The result was settled before that frame.
    release_key(engine::Key::up);
    step_frames(1);
    return reached;
}

bool LevelGame::stop_bike(double max_seconds) {
    hold_key(engine::Key::down);
    // Speed in every direction counts, so a bike that is still falling or bouncing isn't standing
    // yet.
    const bool stopped = step_until([&] { return glm::length(bike().body->velocity()) < 0.2f; }, max_seconds);
    release_key(engine::Key::down);
    step_frames(1);
    return stopped;
}

void LevelGame::watch_advert(double seconds) {
    step_seconds(seconds);
    close_advert();
    step_frames(1);
}

bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

bool click(LevelGame& game, std::string_view button) { return game.engine().require<engine::UiSystem>().click(button); }

void tap(LevelGame& game, std::string_view button) { EXPECT_TRUE(click(game, button)) << button << " should take the tap"; }

// Counts events, not fields: a custom event adds one when some field is exactly the pair of
// "Status" and the wanted text.
long level_reports(const LevelGame& game, std::string_view status) {
    const std::pair<std::string, std::string> wanted("Status", std::string(status));
    return std::count_if(game.events().begin(), game.events().end(), [&](const platform::AnalyticsEvent& event) {
        return event.kind == platform::AnalyticsEventKind::custom &&
               std::find(event.fields.begin(), event.fields.end(), wanted) != event.fields.end();
    });
}

void play_through_countdown(LevelGame& game) {
    game.step_frames(1);
    game.step_seconds(7.2);
}

}  // namespace harness
