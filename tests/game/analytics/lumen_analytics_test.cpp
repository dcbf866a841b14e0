/*
 * Checks the analytics facade: which events its operations send, how level events are named for
 * each game type, and how the facade starts, persists and removes duplicates. The operation table
 * pairs a call with the events it should produce, and one test runs each row on a new FacadeApp
 * and compares kind, name and ordered fields. The facade is reached through a static instance, so
 * FacadeApp resets the statics before it creates another one. A started, completed or failed level
 * sends a progression event and then a custom one, while a restart sends the custom one alone.
 */
#include "game/analytics/lumen_analytics.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "game/reset_statics.h"
#include "tests/platform/ads/ad_test_app.h"

namespace game {
namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsEventKind;
using platform::EventFields;

/// An event as the table writes it: kind, name, fields.
struct Expected {
    AnalyticsEventKind kind;
    std::string name;
    // A list rather than a map, because the order of the keys is checked along with their values.
    EventFields fields;
};

// One call on the facade and the events it should send, in the order of sending.
struct OperationCase {
    const char* name;
    // Takes the facade as an argument, so the table can be built once and its calls run on a new
    // facade each time. A lambda also picks between overloads, such as LevelStarted with and
    // without a mode.
    std::function<void(LumenAnalytics&)> call;
    std::vector<Expected> events;
};

constexpr auto custom = AnalyticsEventKind::custom;
constexpr auto progression = AnalyticsEventKind::progression;
constexpr auto advert = AnalyticsEventKind::advert;

// Rows whose operation is given no identifier expect "0" here, which the facade fills in itself.
EventFields advert_fields(const char* location, const char* identifier, const char* provider) {
    return {{"location", location}, {"identifier", identifier}, {"provider", provider}};
}

/// The facade on the harness, started, with level events named "Level".
class FacadeApp {
public:
    // Leaves the facade started, so a test can call its operations straight away.
    explicit FacadeApp(GameType type) {
        // Clears what an earlier facade has left behind. With LumenAnalytics::instance still set,
        // the new facade could take itself for a duplicate and destroy its own object.
        reset_statics();
        engine::Object& object = app.world().create("LumenAnalytics");
        facade = &object.add_component<LumenAnalytics>();
        // Set between adding the component and the first frame, so the type is in place when the
        // facade starts.
        facade->gameType = type;
        app.step_frames(1);
    }

    // Owns the world in which the facade lives and records the events that the tests read.
    platform::testing::AdTestApp app;
    // Turns false once the component is destroyed, which the lifetime test uses to tell a removed
    // facade from a living one.
    engine::Ref<LumenAnalytics> facade;
};

// Built on the first call and then shared: the caller gets a reference, so the rows are not
// copied.
const std::vector<OperationCase>& operation_table() {
    // A mode shifts the progression fields by one place. LevelStarted("1") sends "Level" and "1"
    // as progression01 and progression02, while LevelStarted("Classic", "2") sends "Classic",
    // "Level" and "2". In the custom event the mode comes first, ahead of Number and Status. The
    // scene or mode passed to an operation is written as given, as in "MainMenu_RateUsBtnPressed".
    static const std::vector<OperationCase> table{
        {"LevelStarted", [](LumenAnalytics& a) { a.LevelStarted("1"); },
         {{progression, "started", {{"progression01", "Level"}, {"progression02", "1"}}},
          {custom, "Level", {{"Number", "1"}, {"Status", "Started"}}}}},
        {"LevelCompleted", [](LumenAnalytics& a) { a.LevelCompleted("10"); },
         {{progression, "completed", {{"progression01", "Level"}, {"progression02", "10"}}},
          {custom, "Level", {{"Number", "10"}, {"Status", "Completed"}}}}},
        {"LevelFailed", [](LumenAnalytics& a) { a.LevelFailed("3"); },
         {{progression, "failed", {{"progression01", "Level"}, {"progression02", "3"}}},
          {custom, "Level", {{"Number", "3"}, {"Status", "Failed"}}}}},
        {"LevelRestarted", [](LumenAnalytics& a) { a.LevelRestarted("4"); },
         {{custom, "Level", {{"Number", "4"}, {"Status", "Restarted"}}}}},
        {"LevelStartedWithMode", [](LumenAnalytics& a) { a.LevelStarted("Classic", "2"); },
         {{progression, "started", {{"progression01", "Classic"}, {"progression02", "Level"}, {"progression03", "2"}}},
          {custom, "Level", {{"Mode", "Classic"}, {"Number", "2"}, {"Status", "Started"}}}}},
        {"LevelCompletedWithMode", [](LumenAnalytics& a) { a.LevelCompleted("Classic", "2"); },
         {{progression, "completed", {{"progression01", "Classic"}, {"progression02", "Level"}, {"progression03", "2"}}},
          {custom, "Level", {{"Mode", "Classic"}, {"Number", "2"}, {"Status", "Completed"}}}}},
        {"LevelFailedWithMode", [](LumenAnalytics& a) { a.LevelFailed("Classic", "2"); },
         {{progression, "failed", {{"progression01", "Classic"}, {"progression02", "Level"}, {"progression03", "2"}}},
          {custom, "Level", {{"Mode", "Classic"}, {"Number", "2"}, {"Status", "Failed"}}}}},
        {"LevelRestartedWithMode", [](LumenAnalytics& a) { a.LevelRestarted("Classic", "2"); },
         {{custom, "Level", {{"Mode", "Classic"}, {"Number", "2"}, {"Status", "Restarted"}}}}},
        {"PlayBtnPress", [](LumenAnalytics& a) { a.PlayBtnPress(); }, {{custom, "PlayBtnPressed", {}}}},
        {"RateUs", [](LumenAnalytics& a) { a.RateUs(); }, {{custom, "RateUsBtnPressed", {}}}},
        {"RateUsFromScene", [](LumenAnalytics& a) { a.RateUs("MainMenu"); }, {{custom, "MainMenu_RateUsBtnPressed", {}}}},
        {"ApplicationQuit", [](LumenAnalytics& a) { a.ApplicationQuit("BikeSelection"); },
         {{custom, "BikeSelection_GameQuit", {}}}},
        {"ExtraCustomEvent", [](LumenAnalytics& a) { a.ExtraCustomEvent("BikeSelected_01"); },
         {{custom, "BikeSelected_01", {}}}},
        {"PrimoOpenAppShown", [](LumenAnalytics& a) { a.PrimoOpenAppShown(); }, {{custom, "Primo_OpenApp_Displayed", {}}}},
        {"TertioOpenApShown", [](LumenAnalytics& a) { a.TertioOpenApShown(); },
         {{custom, "Tertio_OpenApp_Displayed", {}}}},
        {"PrimoIntersititalShown", [](LumenAnalytics& a) { a.PrimoIntersititalShown("LevelFailed"); },
         {{advert, "interstitial", advert_fields("LevelFailed", "0", "Primo")}}},
        {"PrimoIntersititalShownWithUnit", [](LumenAnalytics& a) { a.PrimoIntersititalShown("LevelComplete", "unit-9"); },
         {{advert, "interstitial", advert_fields("LevelComplete", "unit-9", "Primo")}}},
        {"SecundoIntersititalShown", [](LumenAnalytics& a) { a.SecundoIntersititalShown("GoToMainMenu"); },
         {{advert, "interstitial", advert_fields("GoToMainMenu", "0", "Secundo")}}},
        {"TertioIntersititalShown", [](LumenAnalytics& a) { a.TertioIntersititalShown("LevelSelection"); },
         {{advert, "interstitial", advert_fields("LevelSelection", "0", "Tertio")}}},
        {"PrimoRewardedShown", [](LumenAnalytics& a) { a.PrimoRewardedShown("Revive"); },
         {{advert, "reward", advert_fields("Revive", "0", "Primo")}}},
        {"PrimoRewardedShownWithType", [](LumenAnalytics& a) { a.PrimoRewardedShown("Revive", "Rewarded"); },
         {{advert, "reward", advert_fields("Revive", "Rewarded", "Primo")}}},
        {"SecundoRewardedShown", [](LumenAnalytics& a) { a.SecundoRewardedShown("GamePlayRevive"); },
         {{advert, "reward", advert_fields("GamePlayRevive", "0", "Secundo")}}},
        {"TertioRewardedShown", [](LumenAnalytics& a) { a.TertioRewardedShown("GamePlayDoubleReward"); },
         {{advert, "reward", advert_fields("GamePlayDoubleReward", "0", "Tertio")}}},
    };
    return table;
}

TEST(LumenAnalyticsOperations, SendEventsOfTheirShapeInOrder) {
    for (const OperationCase& operation : operation_table()) {
        SCOPED_TRACE(operation.name);
        // A new app per row keeps the events of one operation away from the next. Game3D fits the
        // table, whose level events are named "Level".
        FacadeApp facade(GameType::Game3D);
        // Events that were there before the call are left out of the check: if there were two of
        // them, the operation's first event would be events[2].
        const std::size_t before = facade.app.events().size();
        operation.call(*facade.facade);

        const std::vector<AnalyticsEvent>& events = facade.app.events();
        // The loop reads events[before + i], so a wrong count has to stop the test here. This ends
        // the whole test, not just the row, and the rows after it are not run.
        ASSERT_EQ(events.size() - before, operation.events.size()) << "number of events sent";
        for (std::size_t i = 0; i < operation.events.size(); ++i) {
            const AnalyticsEvent& sent = events[before + i];
            const Expected& expected = operation.events[i];
            EXPECT_EQ(sent.kind, expected.kind) << "event " << i;
            EXPECT_EQ(sent.name, expected.name) << "event " << i;
            EXPECT_EQ(sent.fields, expected.fields) << "event " << i << ": keys, values and their order";
        }
    }
}

TEST(LumenAnalyticsLevelEvents, AreNamedSceneByDefaultAndLevelForA3DGame) {
    // Each pair gives a game type and the name that its level events should carry, both in the
    // progression fields and as the name of the custom event.
    for (const auto& [type, name] : {std::pair{GameType::Game2D, "Scene"}, std::pair{GameType::Game3D, "Level"}}) {
        FacadeApp facade(type);
        facade.facade->LevelStarted("1");
        // Counted without an offset, unlike the table test, so this also expects that starting the
        // facade sends no event of its own.
        ASSERT_EQ(facade.app.events().size(), 2u);
        // Without a mode, the first field of the progression event is progression01, which holds
        // the name.
        EXPECT_EQ(facade.app.events()[0].fields[0].second, name);
        EXPECT_EQ(facade.app.events()[1].name, name);
    }
    // A facade made outside any world and not started, so the value read is the member's own
    // default.
    EXPECT_EQ(LumenAnalytics().gameType, GameType::Game2D) << "a facade left unset counts as a 2D game";
}

TEST(LumenAnalyticsLifetime, StartsTheLibraryPersistsAndDestroysDuplicates) {
    FacadeApp facade(GameType::Game3D);
    // Already set here by the frame that FacadeApp steps when it is built.
    EXPECT_EQ(LumenAnalytics::instance, facade.facade);
    // This mark is what lets the object live through the scene change at the end of the test.
    EXPECT_TRUE(facade.facade->object().persistent());
    // The library finishes its start some time after it is asked, so the test steps past that
    // before it looks.
    facade.app.step_seconds(1.1);
    EXPECT_TRUE(facade.app.analytics().is_initialized()) << "the facade asks the library to start when it starts";

    engine::Object& second = facade.app.world().create("LumenAnalytics");
    // Kept as a Ref so that it can still be tested after the object is gone, where a plain pointer
    // would dangle.
    const engine::Ref<LumenAnalytics> duplicate = &second.add_component<LumenAnalytics>();
    facade.app.step_frames(1);
    EXPECT_FALSE(duplicate) << "a second facade destroys its own object";
    // The duplicate must neither take over the static instance nor clear it when it goes.
    EXPECT_EQ(LumenAnalytics::instance, facade.facade);

    // The scene is built empty, so nothing in it can supply another facade; the one found
    // afterwards is the original.
    facade.app.add_scene("MainMenu", 1, [](engine::Engine&) {});
    facade.app.start_scene("MainMenu");
    EXPECT_TRUE(facade.facade) << "the facade outlives a scene load";
}

}  // namespace
}  // namespace game
