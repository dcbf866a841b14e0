#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// On each mine: brings a spent mine back. The message "ab" with a delay in
/// whole seconds re-arms it after that much scaled time.
class DestroyMines : public engine::Behaviour {
public:
    /// The mine's own renderer, taken at start.
    engine::Ref<engine::MeshRenderer> _meshRenderer;

    void on_start() override;
    bool on_message(std::string_view name, int argument) override;

    /// Re-arms the mine after `delay` seconds.
    void ab(int delay);

private:
    engine::Routine rearm(int delay);
};

}  // namespace game
