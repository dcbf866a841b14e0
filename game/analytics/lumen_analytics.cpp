/*
 * Turns level progress, button presses and advert displays into calls on the platform's analytics
 * library. A started, completed or failed level is sent twice, as a progression event and as a
 * custom event built by send_level_event; a restart is sent only as the custom event. Both forms
 * use eventName, which on_start chooses, so on_start has to run before the first level event. The
 * remaining methods each send one event with a fixed or composed name, or one advert event.
 */
#include "game/analytics/lumen_analytics.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "platform/analytics/analytics_sdk.h"

namespace game {

using platform::AdEventType;
using platform::ProgressionStatus;

void LumenAnalytics::on_create() {
    object().set_persistent(true);
    // The first object created keeps the instance slot. A later one, such as from a second load of
    // the scene that holds it, destroys its own object and leaves the slot alone.
    if (instance) {
        world().destroy(object());
        return;
    }
    instance = this;
}

void LumenAnalytics::on_start() {
    // A duplicate waiting for the end of the frame to go must not touch the library.
    if (instance.get() != this) return;
    sdk().initialize();
    // gameType is read only here, so changing it after the start does not change the event name.
    eventName = gameType == GameType::Game3D ? "Level" : "Scene";
}

// Looked up at each use, so the class keeps no pointer to the module that could go stale.
platform::AnalyticsSdk& LumenAnalytics::sdk() {
    return engine().require<platform::AnalyticsSdk>();
}

// A null modeName means that there is no mode and leaves the field out, while an empty string
// would still be sent as "Mode". For Game3D, mode "Hard", level "3" and status "Failed" give the
// event "Level" with Mode=Hard, Number=3, Status=Failed.
void LumenAnalytics::send_level_event(const std::string* modeName, const std::string& levelNumber, const char* status) {
    platform::EventFields parameters;
    if (modeName != nullptr) parameters.emplace_back("Mode", *modeName);
    parameters.emplace_back("Number", levelNumber);
    parameters.emplace_back("Status", status);
    sdk().custom_event(eventName, std::move(parameters));
}

void LumenAnalytics::LevelStarted(const std::string& levelNumber) {
    // Without a mode the event name is the first part of the progression and the number the
    // second, as in "Level", "3".
    sdk().progression_event(ProgressionStatus::started, eventName, levelNumber);
    send_level_event(nullptr, levelNumber, "Started");
}

void LumenAnalytics::LevelCompleted(const std::string& levelNumber) {
    sdk().progression_event(ProgressionStatus::completed, eventName, levelNumber);
    send_level_event(nullptr, levelNumber, "Completed");
}

void LumenAnalytics::LevelFailed(const std::string& levelNumber) {
    sdk().progression_event(ProgressionStatus::failed, eventName, levelNumber);
    send_level_event(nullptr, levelNumber, "Failed");
}

void LumenAnalytics::LevelRestarted(const std::string& levelNumber) { send_level_event(nullptr, levelNumber, "Restarted"); }

// With two arguments the mode comes first, whereas the single argument of the other overload is
// the level number. The mode also leads the progression, as in "Hard", "Level", "3", which keeps
// equal level numbers of different modes apart.
void LumenAnalytics::LevelStarted(const std::string& modeName, const std::string& levelNumber) {
    sdk().progression_event(ProgressionStatus::started, modeName, eventName, levelNumber);
    send_level_event(&modeName, levelNumber, "Started");
}

void LumenAnalytics::LevelCompleted(const std::string& modeName, const std::string& levelNumber) {
    sdk().progression_event(ProgressionStatus::completed, modeName, eventName, levelNumber);
    send_level_event(&modeName, levelNumber, "Completed");
}

void LumenAnalytics::LevelFailed(const std::string& modeName, const std::string& levelNumber) {
    sdk().progression_event(ProgressionStatus::failed, modeName, eventName, levelNumber);
    send_level_event(&modeName, levelNumber, "Failed");
}

void LumenAnalytics::LevelRestarted(const std::string& modeName, const std::string& levelNumber) {
    send_level_event(&modeName, levelNumber, "Restarted");
}

void LumenAnalytics::PlayBtnPress() { sdk().custom_event("PlayBtnPressed"); }

void LumenAnalytics::RateUs() { sdk().custom_event("RateUsBtnPressed"); }

// The scene name becomes part of the event name: "Menu" gives "Menu_RateUsBtnPressed", a different
// event from the plain one above.
void LumenAnalytics::RateUs(const std::string& sceneName) { sdk().custom_event(sceneName + "_RateUsBtnPressed"); }

void LumenAnalytics::ApplicationQuit(const std::string& sceneName) { sdk().custom_event(sceneName + "_GameQuit"); }

void LumenAnalytics::ExtraCustomEvent(const std::string& customName) { sdk().custom_event(customName); }

void LumenAnalytics::PrimoOpenAppShown() { sdk().custom_event("Primo_OpenApp_Displayed"); }

void LumenAnalytics::TertioOpenApShown() { sdk().custom_event("Tertio_OpenApp_Displayed"); }

// "0" fills the slot in which the overload below sends the caller's unit id.
void LumenAnalytics::PrimoIntersititalShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::interstitial, adLocation, "0", "Primo");
}

void LumenAnalytics::PrimoIntersititalShown(const std::string& adLocation, const std::string& unitId) {
    sdk().ad_event(AdEventType::interstitial, adLocation, unitId, "Primo");
}

void LumenAnalytics::SecundoIntersititalShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::interstitial, adLocation, "0", "Secundo");
}

void LumenAnalytics::TertioIntersititalShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::interstitial, adLocation, "0", "Tertio");
}

void LumenAnalytics::PrimoRewardedShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::reward, adLocation, "0", "Primo");
}

// Here the third slot carries the caller's type, while the interstitial overload puts a unit id
// there, so its content depends on the kind of advert event.
void LumenAnalytics::PrimoRewardedShown(const std::string& adLocation, const std::string& type) {
    sdk().ad_event(AdEventType::reward, adLocation, type, "Primo");
}

void LumenAnalytics::SecundoRewardedShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::reward, adLocation, "0", "Secundo");
}

void LumenAnalytics::TertioRewardedShown(const std::string& adLocation) {
    sdk().ad_event(AdEventType::reward, adLocation, "0", "Tertio");
}

}  // namespace game
