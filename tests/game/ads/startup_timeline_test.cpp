/*
 * Runs whole start-ups through the consent step and checks when the main menu opens and whether
 * the networks are initialised and load. A StartUpCase scripts the stored consent, the connection
 * and the consent service's answers. The fixture's run() installs hooks, builds the game and lets
 * 12 s pass, while the hooks note the start, the end of the consent step and each menu load; the
 * test then compares those times with the row. With stored consent the manager does not wait for
 * the consent step, which is why a menu load is timed from one of two points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/store_keys.h"
#include "tests/game/ads/ad_game.h"

namespace game {
namespace {

using platform::ConsentFormAnswer;
using platform::ConsentStatus;
using platform::ConsentUpdateAnswer;
using testing::AdGame;
using testing::AdGameOptions;

/// What a main-menu load is timed from: the manager's start, or the end of the consent step.
enum class From { start, consent };

// In the table, 5.5 s belongs to a start-up that goes on to initialise the adverts, and 1.5 s to a
// consent step that ends without permission for them.
struct MenuLoad {
    From from;
    double seconds;
};

// One scripted start-up with its results: the members up to form set the scene, the later ones are
// checked. Rows fill them by position, so their order matters.
struct StartUpCase {
    const char* name;
    // Consent kept from an earlier run. With obtained the manager starts the adverts at once; with
    // unknown it waits for the consent step.
    ConsentStatus stored;
    bool online;
    ConsentUpdateAnswer update;
    // Has an effect only if a form comes up. In "consent_not_required" it is refuse, and the
    // networks still start.
    ConsentFormAnswer form;
    /// Every main-menu load expected, in order.
    std::vector<MenuLoad> menu_loads;
    /// Calls of the primary network's initialisation (InitializeAds while the device was online).
    int initialisations;
    /// The first loads follow the initialisation (never once consent is refused).
    bool first_loads;
    /// The message of the consent step's error, if it ends with one.
    const char* consent_error;
};

void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }

/// A whole start-up against the scripted consent service and networks, timed
/// by the real clock. The primary network takes 1 s to initialise, longer than
/// the consent step, as it would on a phone.
class StartUpTimeline : public ::testing::TestWithParam<StartUpCase> {
protected:
    // Used to work out the expected start and to set the tolerance of the time checks.
    static constexpr double frame = harness::TestApp::frame_time;

    void run(const StartUpCase& c) {
        AdGameOptions options;
        options.stay_in_scene = false;
        options.stored_consent = c.stored;
        options.consent_update = c.update;
        options.consent_form = c.form;
        // Since this outlasts the consent step, the second InitializeAds of a start with stored
        // consent comes while the first is still under way.
        options.platform.settings.primary.initialization_seconds = 1.0;
        // The connection flag is copied into the hook, while the recorded times go into the
        // fixture's members through this.
        options.configure = [this, online = c.online](MobAdsNetwork& ads) {
            engine::Engine& engine = ads.engine();
            engine.module<platform::DeviceServices>()->set_internet_reachable(online);
            engine.scenes().add("MainMenu", 1, [this](engine::Engine& e) { menu_times.push_back(e.clock().real_time()); });
            // The end of the consent step is read from the log, where either of these two texts
            // marks it. If one is reworded, consent_end stays empty and the test stops at its
            // first assertion.
            engine.log().add_sink([this, &engine](const engine::LogLine& line) {
                if (line.text == "Consent updated" || line.text.starts_with("Failed to gather consent with error: ")) {
                    consent_end = engine.clock().real_time();
                }
            });
            // The manager starts in the next frame.
            start = engine.clock().real_time() + frame;
        };
        game.emplace(options);
        // Long enough for the latest expected menu load, a little over 5.5 s into the run, and for
        // an unwanted further one to show up.
        game->app.step_seconds(12.0);
    }

    // Empty until run() has built the game, because the options depend on the row.
    std::optional<AdGame> game;
    // Real time of the frame in which the manager starts: the zero point for From::start.
    double start = 0.0;
    // Stays empty if neither end of the consent step is logged, so it must be checked before it is
    // read.
    std::optional<double> consent_end;
    // One entry per menu load, in order, so the size is also the number of loads.
    std::vector<double> menu_times;
};

TEST_P(StartUpTimeline, FollowsTheConsentAndOpensTheMenuOnTime) {
    const StartUpCase& c = GetParam();
    run(c);
    ASSERT_TRUE(consent_end.has_value()) << "the consent step should end";

    // The loop indexes both lists with i, so their sizes have to agree first.
    ASSERT_EQ(menu_times.size(), c.menu_loads.size()) << "main-menu loads";
    for (std::size_t i = 0; i < menu_times.size(); ++i) {
        // In "stored_consent_then_refused_opens_the_menu_twice", load 0 is due 1.5 s after the
        // consent step and load 1 is due 5.5 s after the start, each within one and a half frames.
        const double from = c.menu_loads[i].from == From::start ? start : *consent_end;
        EXPECT_NEAR(menu_times[i] - from, c.menu_loads[i].seconds, 1.5 * frame)
            << "menu load " << i << " should come " << c.menu_loads[i].seconds << " s after the "
            << (c.menu_loads[i].from == From::start ? "start" : "consent step");
    }
    EXPECT_EQ(game->app.primo().initialization_requests(), c.initialisations);
    // One call is enough for both networks to be up by the end. It does not mean that adverts were
    // loaded: the row with stored consent that is then refused has one call and no first loads.
    const bool started = c.initialisations > 0;
    EXPECT_EQ(game->ads().initialized, started);
    EXPECT_EQ(game->app.secundo().is_initialized(), started);
    const auto& loads = game->app.primo().load_history();
    // A round of first loads holds one interstitial, so this counts the rounds: a round begun by
    // each of two initialisation calls would give 2.
    const auto interstitials = std::count_if(loads.begin(), loads.end(), [](const platform::PrimoAds::LoadRecord& load) {
        return load.format == platform::AdFormat::interstitial;
    });
    EXPECT_EQ(interstitials, c.first_loads ? 1 : 0)
        << "the first loads follow the network's initialisation, once however often it was asked";
    // An error is marked by a key that exists with the value 0. Since get_int also gives 0 for a
    // missing key, only has_key tells the two states apart.
    EXPECT_EQ(game->app.prefs().has_key(keys::Consent), c.consent_error != nullptr) << "\"Consent\" marks an error";
    EXPECT_EQ(game->app.prefs().get_int(keys::Consent), 0);
    if (c.consent_error) {
        EXPECT_TRUE(game->app.log().contains(std::string("Failed to gather consent with error: ") + c.consent_error));
    } else {
        EXPECT_TRUE(game->app.log().contains("Consent updated"));
    }

    // Only the geography is changed, so the comparison holds the other parameters to their
    // defaults.
    platform::ConsentRequestParameters asked;
    asked.debug_settings.debug_geography = platform::DebugGeography::eea;
    EXPECT_EQ(game->consent.update_history(), std::vector<platform::ConsentRequestParameters>{asked})
        << "one update, as in the European Economic Area, not tagged as under age, no test devices";
}

using Update = ConsentUpdateAnswer;
using Form = ConsentFormAnswer;

// The consent service's own messages; the log check above puts the "Failed to gather consent with
// error: " prefix in front of them.
constexpr const char* offline = "The device is offline: the consent information could not be updated.";
constexpr const char* update_failed = "Scripted failure of the consent information update.";
constexpr const char* form_failed = "Scripted failure of the consent form.";

// Online with stored consent, InitializeAds runs at the start and again after the consent step,
// hence 2 calls, but the menu opens once, 5.5 s from the start. If consent is then refused, the
// second call falls away and the menu opens twice. Without stored consent there is one menu load,
// 5.5 s after a consent step that allows adverts and 1.5 s after one that does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTimeline,
    ::testing::Values(
        StartUpCase{"stored_consent_initialises_twice_and_opens_the_menu_once", ConsentStatus::obtained, true,
                    Update::as_the_device_is, Form::players_choice, {{From::start, 5.5}}, 2, true, nullptr},
        StartUpCase{"stored_consent_then_refused_opens_the_menu_twice", ConsentStatus::obtained, true, Update::required,
                    Form::refuse, {{From::consent, 1.5}, {From::start, 5.5}}, 1, false, nullptr},
        StartUpCase{"offline_with_stored_consent", ConsentStatus::obtained, false, Update::as_the_device_is,
                    Form::players_choice, {{From::start, 5.5}}, 0, false, offline},
        StartUpCase{"offline_without_stored_consent", ConsentStatus::unknown, false, Update::as_the_device_is,
                    Form::players_choice, {{From::consent, 1.5}}, 0, false, offline},
        StartUpCase{"error_with_stored_consent_still_starts_the_networks", ConsentStatus::obtained, true, Update::fails,
                    Form::players_choice, {{From::start, 5.5}}, 2, true, update_failed},
        StartUpCase{"first_start_consented", ConsentStatus::unknown, true, Update::as_the_device_is, Form::consent,
                    {{From::consent, 5.5}}, 1, true, nullptr},
        StartUpCase{"first_start_refused", ConsentStatus::unknown, true, Update::as_the_device_is, Form::refuse,
                    {{From::consent, 1.5}}, 0, false, nullptr},
        StartUpCase{"consent_not_required", ConsentStatus::unknown, true, Update::not_required, Form::refuse,
                    {{From::consent, 5.5}}, 1, true, nullptr},
        StartUpCase{"form_error", ConsentStatus::unknown, true, Update::required, Form::fails, {{From::consent, 1.5}},
                    0, false, form_failed}),
    [](const ::testing::TestParamInfo<StartUpCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace game
