#pragma once

#include <optional>

namespace game {

/// The garage's price of a bike not yet owned; bike 0 is free and numbers outside the list have none.
inline std::optional<int> garage_price(int bike) {
    switch (bike) {
        case 1: return 5000;
        case 2: return 10000;
        case 3: return 15000;
        default: return std::nullopt;
    }
}

}  // namespace game
