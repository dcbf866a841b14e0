#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "platform/consent/consent_form.h"
#include "platform/consent/consent_status_file.h"
#include "platform/consent/consent_types.h"
#include "platform/device_services.h"

namespace platform {

struct ConsentSettings {
    /// Real seconds from a consent-information update to its answer: one round trip to the service.
    double update_seconds = 0.3;
};

/// How the next updates answer. `as_the_device_is` asks the simulated service:
/// an error when the device is offline, otherwise the status the geography
/// gives. The others are for tests: `fails` always errs, `not_required` finds
/// consent not needed, `required` finds it needed even where it was obtained
/// (as when consent has to be renewed).
enum class ConsentUpdateAnswer { as_the_device_is, fails, not_required, required };

/// How the next forms answer. `players_choice` shows the form and waits for a
/// tap; the others answer without showing it (tests): consent, refusal, or a
/// form that fails to load.
enum class ConsentFormAnswer { players_choice, consent, refuse, fails };

/// The consent service of the primary ad network, simulated (an engine module).
/// It keeps the consent status between runs in its own file, updates the
/// consent information when asked and, when consent is required, shows the
/// consent form. Where the update gives no geography, the service assumes the
/// stricter rules of the European Economic Area: consent is required until
/// obtained. Refusing leaves it required, so the form comes again at the next
/// update. Answers arrive on the main thread at the start of a later frame.
class ConsentService : public engine::EngineModule {
public:
    /// Error codes of the answers.
    static constexpr int error_offline = 1;
    static constexpr int error_form_unavailable = 2;
    static constexpr int error_scripted = 3;

    ConsentService(engine::Engine& engine, const DeviceServices& device, ConsentStatusFile status,
                   ConsentSettings settings = {});

    ConsentStatus consent_status() const { return status_.status(); }
    bool can_request_ads() const { return ads_may_be_requested(consent_status()); }

    /// Answers `on_done` after the settings' update time with no error, once the
    /// status is updated, or with the error that stopped it.
    void request_consent_info_update(const ConsentRequestParameters& parameters, ConsentCallback on_done);
    /// When consent is required, shows the form and answers once the player has
    /// chosen; otherwise answers at the next frame without showing anything.
    void load_and_show_consent_form_if_required(ConsentCallback on_done);
    bool form_showing() const { return form_.showing(); }

    void set_update_answer(ConsentUpdateAnswer answer) { update_answer_ = answer; }
    void set_form_answer(ConsentFormAnswer answer) { form_answer_ = answer; }
    /// The parameters of every update asked for, in order.
    const std::vector<ConsentRequestParameters>& update_history() const { return update_history_; }

    /// Answers what has fallen due.
    void on_frame_begin() override;

private:
    struct PendingUpdate {
        double due_real_time;
        ConsentRequestParameters parameters;
        ConsentCallback on_done;
    };
    struct PendingAnswer {
        ConsentCallback on_done;
        std::optional<ConsentError> error;
    };

    PendingAnswer finish_update(const PendingUpdate& update);
    void answer_next_frame(ConsentCallback on_done, std::optional<ConsentError> error = std::nullopt);
    void player_chose(bool consented, const ConsentCallback& on_done);

    engine::Engine& engine_;
    const DeviceServices& device_;
    ConsentStatusFile status_;
    ConsentSettings settings_;
    ConsentForm form_;
    ConsentUpdateAnswer update_answer_ = ConsentUpdateAnswer::as_the_device_is;
    ConsentFormAnswer form_answer_ = ConsentFormAnswer::players_choice;
    std::vector<PendingUpdate> updates_;
    std::vector<PendingAnswer> answers_;
    std::vector<ConsentRequestParameters> update_history_;
};

/// Adds the service as a module, its status kept in ConsentStatusFile::file_name
/// in the data directory. Needs the DeviceServices module (std::logic_error
/// without it); the form needs the UiSystem module by the time it shows.
ConsentService& add_consent_service(engine::Engine& engine, const std::filesystem::path& data_directory,
                                    ConsentSettings settings = {});
/// The same with the status kept where the caller says (tests keep it in memory).
ConsentService& add_consent_service(engine::Engine& engine, ConsentStatusFile status, ConsentSettings settings = {});

}  // namespace platform
