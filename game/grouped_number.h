#pragma once

#include <cstddef>
#include <string>

namespace game {

/// "0,0"-style grouping of coin amounts: at least two digits, thousands split by "," (5000 gives "5,000").
inline std::string grouped(int amount) {
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    // Built by appending: inserting into the middle trips a false -Wrestrict in GCC 12 at -O3.
    std::string text = amount < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace game
