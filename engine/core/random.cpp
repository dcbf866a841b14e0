/*
 * Produces the generator's raw 64-bit draws and shapes them into ints and floats. Each draw
 * advances state_, so the order and number of calls decide what later calls return.
 */
#include "engine/core/random.h"

namespace engine {

namespace {

// k must lie in 1 to 63, as a shift by 64 is undefined.
std::uint64_t rotate_left(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed_value) { seed(seed_value); }

void Random::seed(std::uint64_t seed_value) {
    for (std::uint64_t& word : state_) word = splitmix(seed_value);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotate_left(state_[3], 45);
    return result;
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Widened first, because the distance between two ints can exceed the int range.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Reject the top sliver so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = next();
    while (draw >= limit) draw = next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1. The
// float range divides by one less, which lets it reach max.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Random::range(float min, float max) {
    return min + (max - min) * (static_cast<float>(next() >> 40) / static_cast<float>((1ull << 24) - 1));
}

}  // namespace engine
