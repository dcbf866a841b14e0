#pragma once

#include <string>

#include "engine/core/engine_module.h"
#include "engine/core/handle.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace platform {
class PreferencesStore;
}  // namespace platform

namespace content {

/// Tells the player, in a strip at the top of every scene, that progress cannot be
/// saved and why, for as long as the preferences store reports it; the store keeps
/// trying meanwhile. The strip "SaveNotice" lives on its own persistent canvas and
/// takes no pointers. The store must outlive the notice.
class SaveNotice : public engine::EngineModule {
public:
    /// Under the adverts, over every canvas of the game.
    static constexpr int sort_order = 29000;

    SaveNotice(engine::Engine& engine, const platform::PreferencesStore& store);

    void on_frame_begin() override;

private:
    void build();

    engine::Engine& engine_;
    const platform::PreferencesStore& store_;
    engine::ObjectRef strip_;
    engine::Ref<engine::Text> text_;
    std::string shown_problem_;
};

}  // namespace content
