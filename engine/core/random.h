#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// The engine's seeded random numbers (xoshiro256**), the same sequence on
/// every machine for the same seed. Game code draws from here only.
class Random {
public:
    explicit Random(std::uint64_t seed = 20261223);
    void seed(std::uint64_t seed);
    using State = std::array<std::uint64_t, 4>;
    /// Where the sequence stands, to be put back with set_state and go on the same.
    const State& state() const { return state_; }
    void set_state(const State& state) { state_ = state; }

    /// A whole number in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    /// A float in [0, 1).
    float value();
    /// A float in [min, max].
    float range(float min, float max);

private:
    std::uint64_t next();
    State state_{};
};

}  // namespace engine
