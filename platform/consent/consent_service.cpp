/*
 * Simulates a consent service whose answers all arrive through on_frame_begin(). An update request
 * waits in updates_ until its due time, then finish_update() changes the stored status and makes
 * the answer. A form request either fails, needs no form, or ends in player_chose(), and in each
 * case the answer goes into answers_. Callers normally request an update first, because the form
 * appears only when the stored status is required, and a fresh record starts as unknown.
 */
#include "platform/consent/consent_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/ui/ui_system.h"

namespace platform {

namespace {

/// Absorbs the rounding of summed frame times when comparing with a due time.
constexpr double time_tolerance = 1e-9;

/// The status an update finds where consent applies: obtained stays obtained.
ConsentStatus status_where_consent_applies(ConsentStatus stored) {
    // Unknown and not_required both become required here, so a player who moves under the rules is
    // asked.
    return stored == ConsentStatus::obtained ? ConsentStatus::obtained : ConsentStatus::required;
}

}  // namespace

ConsentService::ConsentService(engine::Engine& engine, const DeviceServices& device, ConsentStatusFile status,
                               ConsentSettings settings)
    : engine_(engine), device_(device), status_(std::move(status)), settings_(settings), form_(engine.world()) {}

void ConsentService::request_consent_info_update(const ConsentRequestParameters& parameters, ConsentCallback on_done) {
    update_history_.push_back(parameters);
    // The due time is fixed at the request: asked at 10.0 s with the default 0.3 s, the update
    // falls due at 10.3 s.
    updates_.push_back(
        PendingUpdate{engine_.clock().real_time() + settings_.update_seconds, parameters, std::move(on_done)});
}

// Runs when the update falls due, so update_answer_ and the device's connection count as they are
// then, not as they were at the request. The error cases leave the stored status untouched.
ConsentService::PendingAnswer ConsentService::finish_update(const PendingUpdate& update) {
    std::optional<ConsentError> error;
    switch (update_answer_) {
    case ConsentUpdateAnswer::as_the_device_is:
        if (!device_.internet_reachable()) {
            error = ConsentError{error_offline, "The device is offline: the consent information could not be updated."};
        } else if (update.parameters.debug_settings.debug_geography == DebugGeography::not_eea) {
            status_.set_status(ConsentStatus::not_required);
        } else {
            status_.set_status(status_where_consent_applies(status_.status()));
        }
        break;
    case ConsentUpdateAnswer::fails:
        error = ConsentError{error_scripted, "Scripted failure of the consent information update."};
        break;
    case ConsentUpdateAnswer::not_required: status_.set_status(ConsentStatus::not_required); break;
    case ConsentUpdateAnswer::required: status_.set_status(ConsentStatus::required); break;
    }
    return PendingAnswer{update.on_done, std::move(error)};
}

void ConsentService::load_and_show_consent_form_if_required(ConsentCallback on_done) {
    // Unknown also ends here, with no error and no form, so a caller that skips the update never
    // gets the form on a fresh record.
    if (consent_status() != ConsentStatus::required) {
        answer_next_frame(std::move(on_done));
        return;
    }
    switch (form_answer_) {
    case ConsentFormAnswer::players_choice:
        // Looked up at the moment of showing, so the UI module may be added after this service.
        if (engine_.module<engine::UiSystem>() == nullptr) {
            answer_next_frame(std::move(on_done),
                              ConsentError{error_form_unavailable, "There is no screen to show the consent form on."});
            return;
        }
        engine_.log().info("Consent form shown");
        // The completion handler travels inside the form's callback until the player chooses;
        // nothing is queued before that.
        form_.show([this, on_done = std::move(on_done)](bool consented) { player_chose(consented, on_done); });
        return;
    case ConsentFormAnswer::consent:
    case ConsentFormAnswer::refuse:
        // Scripted answers take the same path as a tap, so the status, the log line and the
        // delayed answer match.
        player_chose(form_answer_ == ConsentFormAnswer::consent, on_done);
        return;
    case ConsentFormAnswer::fails:
        answer_next_frame(std::move(on_done),
                          ConsentError{error_scripted, "Scripted failure of the consent form."});
        return;
    }
}

void ConsentService::player_chose(bool consented, const ConsentCallback& on_done) {
    // A refusal leaves consent required: the next update asks again.
    if (consented) status_.set_status(ConsentStatus::obtained);
    engine_.log().info(consented ? "Consent given" : "Consent refused");
    // Queued rather than called, so the handler does not run inside the button's click or inside
    // the caller's own request.
    answer_next_frame(on_done);
}

void ConsentService::answer_next_frame(ConsentCallback on_done, std::optional<ConsentError> error) {
    answers_.push_back(PendingAnswer{std::move(on_done), std::move(error)});
}

void ConsentService::on_frame_begin() {
    // Answers queued before this frame go first, then the updates that fell due. Whatever the
    // handlers ask for now answers in a later frame.
    std::vector<PendingAnswer> answers;
    // The swap leaves answers_ empty, so a handler that queues another answer does not alter the
    // list being walked below.
    answers.swap(answers_);

    // An update due at 10.3 s still counts as due when the summed clock reads 10.2999999999, since
    // the tolerance lifts that just past 10.3.
    const double now = engine_.clock().real_time() + time_tolerance;
    // Waiting updates move to the front and due ones to the back, both in request order. At 10.4
    // s, due times 10.3 and 10.5 become 10.5, 10.3, and the tail from 10.3 on is taken out.
    const auto still_waiting = std::stable_partition(updates_.begin(), updates_.end(),
                                                     [now](const PendingUpdate& u) { return u.due_real_time > now; });
    std::vector<PendingUpdate> due(std::make_move_iterator(still_waiting), std::make_move_iterator(updates_.end()));
    updates_.erase(still_waiting, updates_.end());
    // All due updates are finished before any handler runs, so even the first handler sees the
    // status left by the last of them.
    for (const PendingUpdate& update : due) answers.push_back(finish_update(update));

    for (const PendingAnswer& answer : answers) {
        // An empty handler is allowed: its update has still changed the status.
        if (!answer.on_done) continue;
        // An exception from one handler is logged here, so the answers after it are still
        // delivered.
        try {
            answer.on_done(answer.error);
        } catch (const std::exception& error) {
            engine_.log().error(fmt::format("Consent service: a completion handler failed: {}", error.what()));
        }
    }
}

ConsentService& add_consent_service(engine::Engine& engine, const std::filesystem::path& data_directory,
                                    ConsentSettings settings) {
    return add_consent_service(
        engine, ConsentStatusFile(data_directory / ConsentStatusFile::file_name, engine.log()), settings);
}

ConsentService& add_consent_service(engine::Engine& engine, ConsentStatusFile status, ConsentSettings settings) {
    // The service keeps a reference to this module, which must therefore outlive it.
    const DeviceServices* device = engine.module<DeviceServices>();
    if (device == nullptr) throw std::logic_error("the consent service needs the DeviceServices module");
    return engine.add_module<ConsentService>(
        std::make_unique<ConsentService>(engine, *device, std::move(status), settings));
}

}  // namespace platform
