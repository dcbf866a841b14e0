#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui.h"

namespace game {

/// Shows the coin balance in whatever scene carries it, and holds the balance
/// that buying reads and lowers.
class EconomySystem : public engine::Behaviour {
public:
    /// Where the balance is shown, grouped as "5,000".
    engine::Ref<engine::Text> CoinsText;
    /// The balance as last read from the store.
    int Coins = 0;
    /// The live display; set when one is created and the handle is empty or stale.
    static inline engine::Ref<EconomySystem> Instance;

    void on_create() override;
    void on_frame_step() override;
};

}  // namespace game
