#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace platform {
class AnalyticsSdk;
}

namespace game {

enum class GameType { Game2D = 0, Game3D = 1 };

/// The one place where play turns into analytics events. Lives on a persistent
/// object of the start-up scene for the whole run; every scene reaches it
/// through `instance`. Sends each event at once and keeps nothing.
class LumenAnalytics : public engine::Behaviour {
public:
    static inline engine::Ref<LumenAnalytics> instance;

    /// Decides the level event name when the facade starts ("Level" for
    /// Game3D, "Scene" for Game2D).
    GameType gameType = GameType::Game2D;

    void on_create() override;
    void on_start() override;

    // Level numbers are one-based decimal text: the stored level index plus 1.
    void LevelStarted(const std::string& levelNumber);
    void LevelCompleted(const std::string& levelNumber);
    void LevelFailed(const std::string& levelNumber);
    void LevelRestarted(const std::string& levelNumber);
    void LevelStarted(const std::string& modeName, const std::string& levelNumber);
    void LevelCompleted(const std::string& modeName, const std::string& levelNumber);
    void LevelFailed(const std::string& modeName, const std::string& levelNumber);
    void LevelRestarted(const std::string& modeName, const std::string& levelNumber);

    void PlayBtnPress();
    void RateUs();
    void RateUs(const std::string& sceneName);
    void ApplicationQuit(const std::string& sceneName);
    void ExtraCustomEvent(const std::string& customName);
    void PrimoOpenAppShown();
    void TertioOpenApShown();

    void PrimoIntersititalShown(const std::string& adLocation);
    void PrimoIntersititalShown(const std::string& adLocation, const std::string& unitId);
    void SecundoIntersititalShown(const std::string& adLocation);
    void TertioIntersititalShown(const std::string& adLocation);
    void PrimoRewardedShown(const std::string& adLocation);
    void PrimoRewardedShown(const std::string& adLocation, const std::string& type);
    void SecundoRewardedShown(const std::string& adLocation);
    void TertioRewardedShown(const std::string& adLocation);

private:
    platform::AnalyticsSdk& sdk();
    /// The custom level event: "Mode" (when given), "Number", "Status", in that order.
    void send_level_event(const std::string* modeName, const std::string& levelNumber, const char* status);

    std::string eventName;
};

}  // namespace game
