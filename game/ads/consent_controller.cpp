/*
 * Obtains the player's consent through the platform's service: first an information update, then
 * the consent form if requests are still not allowed. The result is an error message, or nothing
 * when no step failed. The callbacks hold a Ref, so a reply that comes after the controller is
 * gone is dropped and onComplete is not called.
 */
#include "game/ads/consent_controller.h"

#include <utility>

#include "engine/core/handle.h"
#include "engine/core/engine.h"
#include "platform/consent/consent_service.h"

namespace game {

namespace {

std::optional<std::string> message_of(const std::optional<platform::ConsentError>& error) {
    if (!error) return std::nullopt;
    return error->message;
}

}  // namespace

bool ConsentController::CanRequestAds() const { return service().can_request_ads(); }

void ConsentController::GatherConsent(Completion onComplete) {
    platform::ConsentRequestParameters parameters;
    parameters.tag_for_under_age_of_consent = false;
    // Always as in the European Economic Area, so every player is asked the same way.
    parameters.debug_settings.debug_geography = platform::DebugGeography::eea;

    const engine::Ref<ConsentController> self = this;
    service().request_consent_info_update(
        parameters, [self, onComplete = std::move(onComplete)](const std::optional<platform::ConsentError>& error) {
            ConsentController* controller = self.get();
            if (!controller) return;
            // A failed update ends the gathering here, without showing the form.
            if (error) {
                onComplete(message_of(error));
                return;
            }
            if (controller->CanRequestAds()) {
                onComplete(std::nullopt);
                return;
            }
            controller->service().load_and_show_consent_form_if_required(
                [self, onComplete](const std::optional<platform::ConsentError>& form_error) {
                    // No message means only that the form raised no error; whether adverts may be
                    // requested is still for CanRequestAds to say.
                    if (self) onComplete(message_of(form_error));
                });
        });
}

platform::ConsentService& ConsentController::service() const {
    return engine().require<platform::ConsentService>();
}

}  // namespace game
