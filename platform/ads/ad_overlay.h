#pragma once

#include <map>

#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "engine/core/handle.h"
#include "platform/ads/ad_screen.h"

namespace engine {
class Text;
}

namespace platform {

/// Draws the AdScreen with the UI: loaded banners at their positions and the
/// full-screen advert over everything, each clearly marked as a test advert.
/// The full-screen advert covers the whole screen, so pointers never reach the
/// game beneath it; its close button "AdCloseButton" closes it, a tap on
/// "AdFullScreenBody" counts as a click, and a rewarded advert counts down to
/// its reward in "AdRewardCountdown". Banners take no pointers. Everything
/// lives under one persistent canvas "AdOverlay", so it survives scene loads.
class AdOverlay : public engine::EngineModule {
public:
    /// Above every canvas the game builds.
    static constexpr int sort_order = 30000;

    /// Needs the UiSystem module installed before it.
    AdOverlay(engine::Engine& engine, AdScreen& screen);
    ~AdOverlay() override;

    /// Keeps the reward countdown current.
    void on_frame_begin() override;

private:
    void build();
    void sync();
    void sync_banners();
    void sync_countdown();

    engine::Engine& engine_;
    AdScreen& screen_;
    engine::ObjectRef canvas_;
    engine::ObjectRef banners_;
    engine::ObjectRef full_screen_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    std::map<AdScreen::BannerId, engine::ObjectRef> banner_objects_;
};

}  // namespace platform
