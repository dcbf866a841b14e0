/*
 * Drives the consent service inside a headless app, from the update request through the form to
 * the status that decides whether adverts may be requested. ConsentApp installs the service with
 * an in-memory status and gathers the form's answers. Answers arrive while the app is stepped, not
 * inside the call that asks, so each test asks, steps and only then checks. Starting from an
 * unknown status, the update has to run before the form, because the update is what finds the form
 * to be required. Scripted answers replace both the geography and the player's tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "platform/ads/ad_overlay.h"
#include "platform/consent/consent_service.h"
#include "platform/rating/rating_prompt.h"
#include "tests/platform/log_lines.h"
#include "tests/support/test_app.h"

namespace platform {
namespace {

// Checked when compiling, so a change to any of the three sort orders that breaks the stacking
// stops the build.
static_assert(RatingPrompt::sort_order < ConsentForm::sort_order && ConsentForm::sort_order < AdOverlay::sort_order,
              "the form covers the rating prompt and an advert covers the form");

/// The headless harness with the consent service, its status in memory, and the UI when asked for.
class ConsentApp : public harness::TestApp {
public:
    // With ui false no UiSystem is added, which leaves the form nowhere to show; the tests of the
    // missing screen and of scripted answers use that.
    explicit ConsentApp(ConsentStatus stored = ConsentStatus::unknown, bool ui = true) {
        if (ui) {
            engine().add_module<engine::UiSystem>(std::make_unique<engine::UiSystem>(engine()));
            // Something of the game's in the middle of the screen, where the form goes.
            engine::Canvas& canvas = engine::ui::canvas(world(), "GameCanvas", 100);
            engine::ui::button(canvas.object(), "GameButtonUnderTheForm",
                               engine::ui::at({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}));
        }
        // The engine is handed the service and this class keeps only a plain pointer to it. The
        // in-memory status makes each app start from exactly `stored`, with nothing carried over
        // from another test.
        service_ = &add_consent_service(engine(), ConsentStatusFile::in_memory(engine().log(), stored));
    }

    ConsentService& service() { return *service_; }

    /// What the game asks: as in the European Economic Area.
    static ConsentRequestParameters eea() {
        ConsentRequestParameters parameters;
        parameters.debug_settings.debug_geography = DebugGeography::eea;
        return parameters;
    }

    /// Asks for an update and steps until it answers; the answer's error, if any.
    std::optional<ConsentError> update(const ConsentRequestParameters& parameters = eea()) {
        // Kept apart from `result`, because an empty result means success and could not be told
        // from an answer that has not come yet.
        bool answered = false;
        std::optional<ConsentError> result;
        // The callback writes to this function's locals by reference, so the function waits for
        // the answer before it returns.
        service_->request_consent_info_update(parameters, [&](const std::optional<ConsentError>& error) {
            answered = true;
            result = error;
        });
        EXPECT_TRUE(step_until([&] { return answered; }, 2.0)) << "the update should answer";
        return result;
    }

    /// Asks for the form; the callback's answers land in `answers`.
    void ask_form() {
        // The callback holds a pointer to this app, so the app must stay alive for as long as a
        // form is pending.
        service_->load_and_show_consent_form_if_required(
            [this](const std::optional<ConsentError>& error) { answers.push_back(error); });
    }

    // True when a widget took the tap, false when, for instance, the form covers it. The UI module
    // is dereferenced, so call this only on an app built with ui true.
    bool tap(std::string_view name) { return engine().module<engine::UiSystem>()->click(name); }

    // One entry per answered form request, in order; an entry that holds no value means the form
    // ended without an error. Tests assert the size before they index.
    std::vector<std::optional<ConsentError>> answers;

private:
    ConsentService* service_ = nullptr;
};

// The clock is stepped to 0.25 s, where no answer may have come, and then to 0.35 s, where it must
// have, so the round trip has to end between the two.
TEST(ConsentUpdate, AnswersAfterItsRoundTripWithTheStatusTheGeographyGives) {
    struct Case {
        const char* name;
        ConsentStatus stored;
        DebugGeography geography;
        ConsentStatus found;
    };
    // A stored unknown becomes required in the EEA and with the debug geography disabled, and
    // not_required outside it. A stored obtained survives an update in the EEA, so a player who
    // agreed is not asked again.
    for (const Case& c : {Case{"fresh_in_the_eea", ConsentStatus::unknown, DebugGeography::eea, ConsentStatus::required},
                          Case{"obtained_stays", ConsentStatus::obtained, DebugGeography::eea, ConsentStatus::obtained},
                          Case{"refused_before", ConsentStatus::required, DebugGeography::eea, ConsentStatus::required},
                          Case{"no_geography_is_as_strict", ConsentStatus::unknown, DebugGeography::disabled,
                               ConsentStatus::required},
                          Case{"outside_the_eea", ConsentStatus::unknown, DebugGeography::not_eea,
                               ConsentStatus::not_required}}) {
        SCOPED_TRACE(c.name);
        ConsentApp app(c.stored);
        ConsentRequestParameters parameters;
        parameters.debug_settings.debug_geography = c.geography;
        bool answered = false;
        app.service().request_consent_info_update(parameters, [&](const std::optional<ConsentError>& error) {
            EXPECT_FALSE(error.has_value());
            answered = true;
        });
        app.step_seconds(0.25);
        EXPECT_FALSE(answered) << "the answer takes its round trip";
        app.step_seconds(0.1);
        EXPECT_TRUE(answered);
        EXPECT_EQ(app.service().consent_status(), c.found);
        // Exactly one request is expected, equal by value to the parameters passed in.
        EXPECT_EQ(app.service().update_history(), std::vector<ConsentRequestParameters>{parameters});
    }
}

// The failure is reported through the callback and leaves the status alone. Permission to request
// adverts follows the stored obtained, so a player who agreed earlier keeps it while offline.
TEST(ConsentUpdate, OfflineItFailsAndKeepsTheStoredStatus) {
    ConsentApp app(ConsentStatus::obtained);
    app.device().set_internet_reachable(false);
    const std::optional<ConsentError> error = app.update();
    ASSERT_TRUE(error.has_value()) << "offline, the update cannot reach the service";
    EXPECT_EQ(error->code, ConsentService::error_offline);
    EXPECT_NE(error->message.find("offline"), std::string::npos) << error->message;
    EXPECT_EQ(app.service().consent_status(), ConsentStatus::obtained);
    EXPECT_TRUE(app.service().can_request_ads());
}

TEST(ConsentForm, ThePlayersChoiceDecidesTheStatus) {
    for (const bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "consent" : "no consent");
        ConsentApp app;
        // Moves the status from unknown to required; without this step the test would not be
        // starting from a form known to be needed.
        ASSERT_FALSE(app.update().has_value());
        app.ask_form();
        // The form appears when a frame runs, not inside the request.
        app.step_frames(1);
        ASSERT_TRUE(app.service().form_showing());
        EXPECT_TRUE(app.answers.empty()) << "the form waits for the player";
        EXPECT_FALSE(app.tap("GameButtonUnderTheForm")) << "nothing else takes a tap";

        ASSERT_TRUE(app.tap(consent ? "ConsentAgreeButton" : "ConsentRefuseButton"));
        EXPECT_FALSE(app.service().form_showing());
        // The tap closes the form at once, but its answer is delivered only with the next frame.
        app.step_frames(1);
        ASSERT_EQ(app.answers.size(), 1u);
        EXPECT_FALSE(app.answers[0].has_value()) << "a choice either way is not an error";
        // Refusing leaves the status at required, the same value as before the form, so adverts
        // stay off and the form is still due.
        EXPECT_EQ(app.service().consent_status(), consent ? ConsentStatus::obtained : ConsentStatus::required);
        EXPECT_EQ(app.service().can_request_ads(), consent);
    }
}

TEST(ConsentForm, AFormThatIsNotNeededAnswersWithoutShowing) {
    // A stored obtained is enough to make the form unnecessary, so no update is requested first.
    ConsentApp app(ConsentStatus::obtained);
    app.ask_form();
    EXPECT_TRUE(app.answers.empty()) << "answers come at the start of a frame";
    app.step_frames(1);
    EXPECT_FALSE(app.service().form_showing());
    ASSERT_EQ(app.answers.size(), 1u);
    EXPECT_FALSE(app.answers[0].has_value());
}

// The stored status is required, so the form is needed and cannot be skipped. With no UiSystem it
// ends in an error and the status stays required, leaving the question open.
TEST(ConsentForm, WithoutAScreenTheFormFails) {
    ConsentApp app(ConsentStatus::required, /*ui=*/false);
    app.ask_form();
    app.step_frames(1);
    ASSERT_EQ(app.answers.size(), 1u);
    ASSERT_TRUE(app.answers[0].has_value());
    EXPECT_EQ(app.answers[0]->code, ConsentService::error_form_unavailable);
    EXPECT_EQ(app.service().consent_status(), ConsentStatus::required);
}

// No UI is added, so the answers can come only from the script. The update still asks as in the
// EEA, yet the not_required case ends as not_required: the scripted answer wins over the
// geography.
TEST(ConsentScript, EveryOutcomeCanBeScripted) {
    struct Case {
        const char* name;
        ConsentStatus stored;
        ConsentUpdateAnswer update;
        ConsentFormAnswer form;
        bool update_fails;
        bool form_fails;
        ConsentStatus status;
    };
    using Update = ConsentUpdateAnswer;
    using Form = ConsentFormAnswer;
    // In renewal_refused a stored obtained is turned into required by the update, and the refusal
    // leaves it there. In update_error the status stays obtained, so the form is not needed and
    // answers without an error. In not_required the scripted refusal likewise has no effect.
    for (const Case& c : {
             Case{"update_error", ConsentStatus::obtained, Update::fails, Form::consent, true, false,
                  ConsentStatus::obtained},
             Case{"not_required", ConsentStatus::unknown, Update::not_required, Form::refuse, false, false,
                  ConsentStatus::not_required},
             Case{"required_then_obtained", ConsentStatus::unknown, Update::required, Form::consent, false, false,
                  ConsentStatus::obtained},
             Case{"renewal_refused", ConsentStatus::obtained, Update::required, Form::refuse, false, false,
                  ConsentStatus::required},
             Case{"form_error", ConsentStatus::unknown, Update::required, Form::fails, false, true,
                  ConsentStatus::required},
         }) {
        SCOPED_TRACE(c.name);
        ConsentApp app(c.stored, /*ui=*/false);
        // Both answers are set before the update is requested, so the whole run follows the
        // script.
        app.service().set_update_answer(c.update);
        app.service().set_form_answer(c.form);
        EXPECT_EQ(app.update().has_value(), c.update_fails);
        app.ask_form();
        app.step_frames(1);
        EXPECT_FALSE(app.service().form_showing()) << "a scripted form never shows";
        ASSERT_EQ(app.answers.size(), 1u);
        EXPECT_EQ(app.answers[0].has_value(), c.form_fails);
        EXPECT_EQ(app.service().consent_status(), c.status);
    }
}

TEST(ConsentService, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    ConsentApp app(ConsentStatus::obtained);
    app.service().load_and_show_consent_form_if_required(
        [](const std::optional<ConsentError>&) { throw std::runtime_error("handler broke"); });
    // The handler runs inside this step. If its exception escaped the service, the test would end
    // here instead of reaching the log check.
    app.step_frames(1);
    EXPECT_TRUE(testing::has_error_mentioning(app.log(), {"handler broke"})) << testing::log_text(app.log());
}

}  // namespace
}  // namespace platform
