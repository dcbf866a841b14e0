#include "content/bikes/bike_def.h"

#include <array>

namespace content {

namespace {

// Tuning, measured on the test track (see docs/bikes.md for the runs):
// - The lean torques are the controller's fixed formulas times these factors: with 100 and
//   50, a lean key gives 200 N·m on the ground and 100 N·m in the air, the lean-back button
//   300 N·m net. A held key in the air turns the bike about 75° in the first second, a
//   backflip in a long jump; five times less (factors 20 and 10) turned it 11°, too slow
//   to save a landing. On the ground no factor of this size lifts the front on its own.
// - The throttle is an angular impulse of speed × dt on a 12 kg wheel; the tyre's grip
//   (friction 1.2 against the ground's) limits the push, so more speed mostly means a
//   higher top speed (the wheel's spin limit is `speed` radians per second).
// - Later bikes are lighter, grip harder and carry bigger factors: faster and more agile.
BikeDef trail_bike() {
    BikeDef bike;
    bike.name = "Nightrider";
    bike.paint = {0.75f, 0.12f, 0.10f, 1.0f};
    return bike;
}

BikeDef scrambler() {
    BikeDef bike;
    bike.name = "Graveyard Shift";
    bike.paint = {0.15f, 0.45f, 0.85f, 1.0f};
    bike.chassis_mass = 46.0f;
    bike.speed = 140.0f;
    bike.wheelie_strength = 135.0f;
    bike.brake_drag = 4.5f;
    bike.front_wheel.friction = bike.rear_wheel.friction = 1.3f;
    return bike;
}

BikeDef racer() {
    BikeDef bike;
    bike.name = "Banshee";
    bike.paint = {0.55f, 0.85f, 0.20f, 1.0f};
    bike.chassis_mass = 42.0f;
    bike.wheel_base = 1.38f;
    bike.speed = 160.0f;
    bike.grounded_weight_factor = 220.0f;
    bike.in_air_rotation_speed = 230.0f;
    bike.wheelie_strength = 110.0f;
    bike.brake_drag = 5.0f;
    bike.front_wheel.friction = bike.rear_wheel.friction = 1.4f;
    bike.lean_speed = 2.5f;
    return bike;
}

}  // namespace

const BikeDef& bike_def(int index) {
    static const std::array<BikeDef, 3> bikes{trail_bike(), scrambler(), racer()};
    return bikes[static_cast<std::size_t>(index < 0 ? 0 : index > 2 ? 2 : index)];
}

}  // namespace content
