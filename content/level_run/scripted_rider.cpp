/*
 * Turns the bike's pitch and airborne state into throttle and lean keys: steer decides every key
 * afresh, and KeyHold queues an event only when a decision changes.
 */
#include "content/level_run/scripted_rider.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/bike/motorcycle_controller.h"

namespace content {

namespace {

/// The chassis' pitch about z, degrees in (−180, 180]: positive is nose up.
float pitch_of(const engine::Transform& chassis) {
    const float z = chassis.euler_angles().z;
    // A z of 350 becomes −10, so nose-down pitches compare as negative; 180 stays 180.
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

void KeyHold::set(bool held) {
    if (held == held_) return;
    held_ = held;
    input_.queue(engine::KeyInput{key_, held});
}

RiderHands::RiderHands(engine::Input& input, const RiderRules& rules)
    : rules_(rules), throttle_(input, engine::Key::up), lean_back_(input, engine::Key::left),
      lean_forward_(input, engine::Key::right) {}

void RiderHands::steer(const game::Motorcycle_Controller& bike) {
    const float pitch = pitch_of(bike.body->object().transform());
    throttle_.set(true);
    lean_back_.set(rules_.leans && bike.inAir && pitch < -rules_.nose_down_in_air);
    // Unlike leaning back, this does not need inAir, so a nose rearing on the ground is countered
    // too.
    lean_forward_.set(rules_.leans && pitch > rules_.nose_up);
}

// Only keys still held queue a release, so repeated calls add no events.
void RiderHands::let_go() {
    throttle_.set(false);
    lean_back_.set(false);
    lean_forward_.set(false);
}

}  // namespace content
