#include "content/bikes/bike_def.h"

#include <array>

namespace content {

namespace {

// Tuning, measured with bench/bike/bike_feel (the runs are in docs/bikes.md):
// - Air and ground lean factors are equal, so a lean key gives the same torque in the air and on
//   the ground and the lean-back button exactly a key's; at 250 a full turn in the air takes
//   1.12 s (the chassis' spin limit of 7 rad/s caps it). The old 100 and 50 took 2.15 s.
// - Bike 1 is the one that flips: a spin limit of 10 rad/s and factors of 300 turn it in 0.95 s.
//   A higher ground factor rears it on the ground by the lean key alone, so its wheelie is weak.
// - The wheelie force grows with the square of the speed, so the range between no lift and a
//   flip is narrow: each bike's value lifts it past 20° in about a second from 8 m/s.
// - The brake drag stops the bike from 30 m/s in 6 to 8 m; the locked wheel alone took 148 m.
// - The throttle is an angular impulse of speed × dt on a 9 kg wheel; the tyre's grip
//   (friction 1.2 against the ground's) limits the push, so more speed mostly means a
//   higher top speed (the wheel's spin limit is `speed` radians per second).
// - Later bikes are lighter, grip and brake harder: faster and quicker to stop.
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
    bike.spin_limit = 10.0f;
    bike.speed = 140.0f;
    bike.grounded_weight_factor = 300.0f;
    bike.in_air_rotation_speed = 300.0f;
    bike.wheelie_strength = 37.0f;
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
