// The ways out of a level: restart, next level and menu, with the progress they
// write, the loading screen, the adverts on the way, and the quit report.
#include <gtest/gtest.h>

#include "content/menu_scene/menu_scene.h"
#include "engine/audio/audio.h"
#include "game/level/game_play.h"
#include "game/menu/main_menu_game.h"
#include "game/scene_refs.h"
#include "game/store_keys.h"
#include "tests/game/level_exit/level_exit_support.h"

namespace game {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using level_exit::ad_manager;
using harness::shown;
using harness::tap;
using Store = std::function<void(platform::PreferencesStore&)>;

// The panel that holds the button under test; none means a button that is reached during the ride.
enum class Panel { none, pause, failed, complete };

/// Brings up the panel a button sits on, as play leaves it: time stopped.
void open_panel(LevelGame& game, Panel panel) {
    GamePlay& level = game.level();
    switch (panel) {
        case Panel::none: break;
        // Pause goes through its real button, which stops time by itself. The failed and complete
        // panels are switched on directly, so none of the payments, reports and adverts of a real
        // ending take place and the tests see only what the button does.
        case Panel::pause: tap(game, "PauseButton"); break;
        case Panel::failed:
            set_active(level.GameOver, true);
            level.SettingTimeScale(0.0f);
            break;
        case Panel::complete:
            set_active(level.LevelComplete, true);
            level.SettingTimeScale(0.0f);
            break;
    }
}

int stored(LevelGame& game, std::string_view key) { return game.prefs().get_int(key); }

/// The level numbers that the level reports of this status ("Started", "Completed", "Restarted") carried, in order.
std::vector<std::string> reported_levels(const LevelGame& game, const char* status) {
    // An event counts when its fields hold the given status, and its level number is then
    // collected. These numbers start at one, so the level with index 3 is reported as 4.
    std::vector<std::string> numbers;
    for (const platform::AnalyticsEvent& event : game.events()) {
        const auto& fields = event.fields;
        if (std::find(fields.begin(), fields.end(), std::pair<std::string, std::string>("Status", status)) == fields.end()) {
            continue;
        }
        for (const auto& [key, value] : fields) {
            if (key == "Number") numbers.push_back(value);
        }
    }
    return numbers;
}

// The first fields set up the level, the stored values and the button. The last three are the
// values expected in the store after leaving.
struct ProgressCase {
    const char* name;
    int level_index;
    Store store;
    Panel panel;
    const char* button;
    int save_level_value;
    int unlock_level_value;
    int restart_button_clicked;
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, LeavingALevelWritesTheProgressKeys) {
    const ProgressCase& c = GetParam();
    LevelGameOptions options;
    options.level_index = c.level_index;
    options.store = c.store;
    LevelGame game(options);
    harness::play_through_countdown(game);
    open_panel(game, c.panel);
    tap(game, c.button);
    // The longest wait before a scene change is 4 s, for a restart, so 5 s cover every button in
    // the table.
    game.step_seconds(5.0);

    EXPECT_EQ(stored(game, keys::SaveLevelValue), c.save_level_value);
    EXPECT_EQ(stored(game, keys::UnlockLevelValue), c.unlock_level_value);
    EXPECT_EQ(stored(game, keys::RestartButtonClicked), c.restart_button_clicked);
}

const Store no_progress_yet = LevelGameOptions::returning_player;
Store with(std::initializer_list<std::pair<std::string_view, int>> entries) {
    // The entries are copied because the array behind an initializer list ends with the full
    // expression, while the returned function runs later, when a game is built. The keys stay
    // views and must name strings that live until then.
    std::vector<std::pair<std::string_view, int>> copied(entries);
    return [copied](platform::PreferencesStore& store) {
        // The returning player's values go in first, so an entry given by the caller replaces a
        // value stored for the same key.
        LevelGameOptions::returning_player(store);
        for (const auto& [key, value] : copied) store.set_int(key, value);
    };
}

// Leaving a finished level moves the saved level on by one: index 4 stores 5. The unlocked count
// rises with it from 5 to 6, but a count of 7 stays 7, so it is never lowered. Only the first
// restart advances like this and sets the clicked flag to 1; with the flag already set, index 4
// stays 4 and the count 5. The pause and failed panels advance nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Progress,
    ::testing::Values(
        ProgressCase{"EmptyStoreNextLevel", 0, no_progress_yet, Panel::complete, "NextButton", 1, 2, 0},
        ProgressCase{"EmptyStoreMenu", 0, no_progress_yet, Panel::complete, "CompleteMenuButton", 1, 2, 0},
        ProgressCase{"TwoUnlockedNextLevelFromIndex1", 1, with({{keys::UnlockLevelValue, 2}}), Panel::complete,
                     "NextButton", 2, 3, 0},
        ProgressCase{"TwoUnlockedMenuFromIndex1", 1, with({{keys::UnlockLevelValue, 2}}), Panel::complete,
                     "CompleteMenuButton", 2, 2, 0},
        ProgressCase{"FirstRestartEverFromIndex4", 4, with({{keys::UnlockLevelValue, 5}}), Panel::complete,
                     "CompleteRestartButton", 5, 6, 1},
        ProgressCase{"FirstRestartEverFromIndex4WithMoreUnlocked", 4, with({{keys::UnlockLevelValue, 7}}),
                     Panel::complete, "CompleteRestartButton", 5, 7, 1},
        ProgressCase{"SecondRestartFromIndex4", 4,
                     with({{keys::UnlockLevelValue, 5}, {keys::RestartButtonClicked, 1}}), Panel::complete,
                     "CompleteRestartButton", 4, 5, 1},
        ProgressCase{"RestartFromThePauseNeverAdvances", 4, with({{keys::UnlockLevelValue, 5}}), Panel::pause,
                     "PauseRestartButton", 4, 5, 0},
        ProgressCase{"MenuFromAFailedLevelNeverAdvances", 4, with({{keys::UnlockLevelValue, 5}}), Panel::failed,
                     "FailedMenuButton", 4, 5, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// One way out of the level: the state and button it starts from, then what must be seen at the
// tap, during the wait and after the scene change.
struct PathCase {
    const char* name;
    Panel panel;
    const char* button;
    bool online;
    std::string_view scene;
    /// From the tap to the scene change.
    double seconds;
    /// The standard banner is asked for at the tap, before the custom one.
    bool banner_at_tap;
    /// Custom banner hidden and banner shown before the scene loads.
    bool banners_swapped_before_load;
    bool interstitial;
    /// The loading screen's picture, or null where the path does not choose one.
    engine::ObjectRef GamePlay::*picture;
    /// The level index played after a scene change into the level, or -1.
    int level_after;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class WayOut : public ::testing::TestWithParam<PathCase> {};

TEST_P(WayOut, LoadingScreenAdvertsAndWaitBeforeTheSceneChanges) {
    const PathCase& c = GetParam();
    LevelGameOptions options;
    options.level_index = 2;
    LevelGame game(options);
    harness::play_through_countdown(game);
    // Set after the countdown but before the tap, so the path itself finds the connection on or
    // off.
    game.device().set_internet_reachable(c.online);
    MobAdsNetwork& ads = ad_manager();
    // Both banners start hidden, so a status of Show read later was set by the way out and is not
    // left from the ride.
    ads.HideCustomBanner();
    ads.HideBanner();
    open_panel(game, c.panel);
    engine::Scenes& scenes = game.engine().scenes();
    const int loads = scenes.loads_completed();

    tap(game, c.button);
    game.step_frames(1);
    GamePlay& level = game.level();
    EXPECT_TRUE(shown(level.LoadingScreenPanel));
    if (c.picture) {
        // The case names a member of GamePlay, not an object, since no level exists when the table
        // is built. Applying it to the running level gives the picture. Of the two pictures the
        // chosen one must show and the other must not.
        for (engine::ObjectRef GamePlay::*picture : {&GamePlay::LoadingImage, &GamePlay::LoadingAdImage}) {
            EXPECT_EQ(shown(level.*picture), picture == c.picture) << (level.*picture)->name();
        }
    }
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0) << "time runs during the loading screen";
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Show);
    EXPECT_EQ(ads.statusBannerB1 == BannerStatus::Show, c.banner_at_tap);

    // One frame was already stepped after the tap, so it is taken off here. For a wait of 4 s this
    // stops at 3.9 s with no load yet, and the next 0.2 s reach 4.1 s, by which time exactly one
    // load must have finished.
    game.step_seconds(c.seconds - LevelGame::frame_time - 0.1);
    EXPECT_EQ(scenes.loads_completed(), loads) << "the loading screen is still up";
    EXPECT_EQ(ads.statusCustomBanner, BannerStatus::Show);
    game.step_seconds(0.2);
    ASSERT_EQ(scenes.loads_completed(), loads + 1);
    EXPECT_EQ(scenes.active_name(), c.scene);
    EXPECT_EQ(ads.statusCustomBanner == BannerStatus::Hide, c.banners_swapped_before_load);
    // The banner can come from either of two moments, at the tap or just before the load, and
    // having been asked for once is enough for it to show at the end.
    EXPECT_EQ(ads.statusBannerB1 == BannerStatus::Show, c.banner_at_tap || c.banners_swapped_before_load);
    EXPECT_EQ(ads.interstitialAdLocation == "GoToMainMenu", c.interstitial);
    // Rows that lead to the menu carry -1, because the level index is only looked up after a scene
    // change into a level. A restart keeps index 2 and the next level gives 3.
    if (c.level_after >= 0) {
        EXPECT_EQ(game.level().currentLevelIndex, c.level_after);
    }
}

// These two name the members to compare, which keeps the table short. They are pointers to members
// and need a GamePlay object before they give a picture.
const auto plain = &GamePlay::LoadingImage;
const auto advert = &GamePlay::LoadingAdImage;
constexpr std::string_view level_scene = "Nocturne";
constexpr std::string_view menu = content::main_menu_scene_name;

// Restarts wait 4 s and the next level 3 s. The menu takes 3 s online, with the advert picture,
// the interstitial and the exchange of banners, but 2 s offline with the plain picture and neither
// of the others. From the pause and the failed panel the menu also asks for the standard banner at
// the tap; after the finish it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WayOut,
    ::testing::Values(
        PathCase{"ResetInPlay", Panel::none, "ResetButton", true, level_scene, 4.0, false, true, false, plain, 2},
        PathCase{"RestartFromThePause", Panel::pause, "PauseRestartButton", true, level_scene, 4.0, false, true, false,
                 plain, 2},
        PathCase{"RestartAfterAFailure", Panel::failed, "FailedRestartButton", true, level_scene, 4.0, false, true,
                 false, plain, 2},
        PathCase{"RestartAfterTheFinish", Panel::complete, "CompleteRestartButton", true, level_scene, 4.0, false, true,
                 false, plain, 2},
        PathCase{"NextLevel", Panel::complete, "NextButton", true, level_scene, 3.0, false, true, false, nullptr, 3},
        PathCase{"MenuAfterTheFinishOnline", Panel::complete, "CompleteMenuButton", true, menu, 3.0, false, true, true,
                 advert, -1},
        PathCase{"MenuAfterTheFinishOffline", Panel::complete, "CompleteMenuButton", false, menu, 2.0, false, false,
                 false, plain, -1},
        PathCase{"MenuFromThePauseOnline", Panel::pause, "PauseMenuButton", true, menu, 3.0, true, true, true, advert,
                 -1},
        PathCase{"MenuFromThePauseOffline", Panel::pause, "PauseMenuButton", false, menu, 2.0, true, false, false,
                 plain, -1},
        PathCase{"MenuAfterAFailureOffline", Panel::failed, "FailedMenuButton", false, menu, 2.0, true, false, false,
                 plain, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NextLevel, NextAfterFinishingIndex3PlaysIndex4AndReportsLevel5) {
    LevelGameOptions options;
    options.level_index = 3;
    LevelGame game(options);
    harness::play_through_countdown(game);
    game.hold_key(engine::Key::up);
    // The level is really ridden to its end instead of having its panel switched on. Only then is
    // there an outcome routine still waiting when the next level is chosen.
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 30.0));
    game.release_key(engine::Key::up);
    game.close_advert();  // the level-complete interstitial
    game.step_frames(1);
    engine::Scenes& scenes = game.engine().scenes();
    const int loads = scenes.loads_completed();
    // Read after the panel has paid, so any later rise would be a second payment.
    const int coins = stored(game, keys::Coins);

    tap(game, "NextButton");
    // The finish line's outcome routine, held under the panel, runs on during the wait: it must not pay again.
    ASSERT_TRUE(game.step_until([&] { return scenes.loads_completed() > loads; }, 3.1));
    game.step_frames(2);
    EXPECT_EQ(stored(game, keys::Coins), coins) << "the level's reward is paid once";
    EXPECT_FALSE(game.ads().screen.full_screen_showing()) << "no second level-complete advert over the next level";
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    EXPECT_EQ(scenes.active_name(), "Nocturne");
    // The loaded index, the running level and the saved value must all be 4. The report for the
    // same level says 5, as reports count from one.
    EXPECT_EQ(MainMenuGame::WhichLevelLoad, 4);
    EXPECT_EQ(game.level().currentLevelIndex, 4);
    EXPECT_EQ(stored(game, keys::SaveLevelValue), 4);
    EXPECT_EQ(reported_levels(game, "Started"), (std::vector<std::string>{"4", "5"}));
}

TEST(RestartAfterTheFinish, EveryRunReportsTheLevelPlayedAndThePanelPaysOnce) {
    LevelGameOptions options;
    options.level_index = 4;
    // Five unlocked levels make index 4 the newest one, so the first restart after its finish
    // moves the stored progress on.
    options.store = with({{keys::UnlockLevelValue, 5}});
    LevelGame game(options);
    engine::Scenes& scenes = game.engine().scenes();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Coins carry over from run to run, so each run is measured against its own start.
        const int coins_before = stored(game, keys::Coins);
        harness::play_through_countdown(game);
        game.hold_key(engine::Key::up);
        ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 30.0));
        game.release_key(engine::Key::up);
        game.close_advert();  // the level-complete interstitial
        game.step_frames(1);
        // The rating question need not appear in every run. The click tells whether the button was
        // there, and a run without the question simply goes on.
        if (harness::click(game, "RatingNotNowButton")) game.step_frames(1);  // the rating asked for on the panel
        EXPECT_EQ(stored(game, keys::Coins), coins_before + 1050) << "50 at the line and 1000 at the panel";

        const int loads = scenes.loads_completed();
        tap(game, "CompleteRestartButton");
        // The finish line's outcome routine, held under the panel, runs on during the wait: it must not pay again.
        ASSERT_TRUE(game.step_until([&] { return scenes.loads_completed() > loads; }, 4.1));
        EXPECT_EQ(stored(game, keys::Coins), coins_before + 1050) << "the restart pays nothing more";
    }
    game.step_frames(1);  // the level loaded again starts
    // Three runs give four starts, because the restart after the third run loads the level once
    // more. That last one is not ridden, which leaves three completions.
    EXPECT_EQ(reported_levels(game, "Started"), (std::vector<std::string>{"5", "5", "5", "5"}))
        << "a restart reports another start of the same level";
    EXPECT_EQ(reported_levels(game, "Completed"), (std::vector<std::string>{"5", "5", "5"}));
    EXPECT_TRUE(reported_levels(game, "Restarted").empty()) << "and no restart event";
    // The saved value is one ahead of index 4, which is still the level being played. Had all
    // three restarts counted, it would not have stopped at 5, nor the unlocked count at 6.
    EXPECT_EQ(stored(game, keys::SaveLevelValue), 5) << "the first restart moved the stored progress on, as ever";
    EXPECT_EQ(stored(game, keys::UnlockLevelValue), 6);
    EXPECT_EQ(stored(game, keys::RestartButtonClicked), 1);
}

TEST(MenuRoundTrip, TheLevelsMenuLeadsThroughTheLevelSelectionToTheChosenLevel) {
    LevelGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        LevelGameOptions::returning_player(store);
        // With this many levels unlocked, the level selection does not refuse the levels chosen
        // below.
        store.set_int(keys::UnlockLevelValue, 20);
    };
    LevelGame game(options);
    harness::play_through_countdown(game);
    engine::AudioSystem& audio = *game.engine().module<engine::AudioSystem>();
    // Index 4 is a level other than the one the game started with, and 0 then goes back to the
    // first. The second round also shows that a level reached through the menu can be left in the
    // same way.
    for (const int index : {4, 0}) {
        tap(game, "PauseButton");
        tap(game, "PauseMenuButton");
        // The menu's wait is 3 s with a connection, so 3.2 s are enough for the menu scene to be
        // loaded.
        game.step_seconds(3.2);
        ASSERT_EQ(game.engine().scenes().active_name(), content::main_menu_scene_name);
        game.close_advert();  // the interstitial on the way
        game.step_frames(1);
        EXPECT_NE(game.find("LobbyPanel"), nullptr) << "the level's way out opens the lobby";
        EXPECT_FALSE(audio.listener_paused()) << "the menu's start lifts the level's audio pause";

        // Play opens the garage, whose ride button leads on to the level selection.
        tap(game, "PlayButton");
        game.step_seconds(2.1);
        game.step_frames(1);
        ASSERT_EQ(game.engine().scenes().active_name(), "Bike Selection");
        tap(game, "BikeSelectButton");
        game.step_seconds(3.1);
        game.close_advert();  // the interstitial on the way out of the garage
        game.step_frames(1);
        ASSERT_NE(game.find("LevelSelection"), nullptr);
        if (index >= 5) {
            tap(game, "LevelsNextButton");
            game.step_seconds(1.1);
        }
        // The buttons are numbered from one, so index 4 is chosen with LevelButton5.
        tap(game, "LevelButton" + std::to_string(index + 1));
        tap(game, "SelectButton");
        game.step_seconds(3.1);
        game.close_advert();  // the interstitial on the way into the level
        game.step_frames(2);
        ASSERT_EQ(game.engine().scenes().active_name(), "Nocturne");
        EXPECT_EQ(MainMenuGame::WhichLevelLoad, index);
        EXPECT_EQ(stored(game, keys::SaveLevelValue), index);
        EXPECT_EQ(game.level().currentLevelIndex, index);
        // The next round begins with the pause button, so the chosen level has to be in play
        // first.
        harness::play_through_countdown(game);
    }
}

TEST(QuitReport, TheAppQuittingInTheLevelSendsGamePlayGameQuit) {
    LevelGame game;
    // One frame lets the level start before the app quits, without waiting for the countdown.
    game.step_frames(1);
    game.engine().quit_app();
    ASSERT_FALSE(game.event_names().empty());
    // Looks at the last event only, so the quit report must not be followed by another one.
    EXPECT_EQ(game.event_names().back(), "GamePlay_GameQuit");
}

TEST(QuitReport, TheMenuSendsItsOwnQuitAndNoLevelQuit) {
    LevelGame game;
    harness::play_through_countdown(game);
    tap(game, "PauseButton");
    tap(game, "PauseMenuButton");
    game.step_seconds(3.2);
    ASSERT_EQ(game.engine().scenes().active_name(), content::main_menu_scene_name);
    game.engine().quit_app();
    // All the names of the whole run are counted, not just the last. A level that still answered
    // the quit after its scene was left would show up here, as would a menu that reported twice.
    const std::vector<std::string> names = game.event_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "GamePlay_GameQuit"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MainMenu_GameQuit"), 1);
}

}  // namespace
}  // namespace game
