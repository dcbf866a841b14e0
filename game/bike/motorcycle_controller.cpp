/*
 * Turns riding buttons, keys, gamepad and device tilt into torques and forces on the jointed bike,
 * and drives its engine pitch and dirt spray. The frame step applies the button flags directly,
 * polls the other input into accelerate, brake, left and right, and hands over to the crash and
 * respawn code. The physics step turns those polled fields into forces and ends with the ground
 * probe, whose inAir and onGround decide the lean factor, the brake drag and the spray of later
 * steps. The static flags are shared between controllers, so on_start clears the crash state an
 * earlier bike left.
 */
#include "game/bike/motorcycle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/bike/bike_parts.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/camera_follow_2d.h"
#include "game/bike/smooth_follow.h"

namespace game {

namespace {

engine::Collider* collider_of(const engine::Ref<engine::RigidBody>& body) {
    return body ? body->object().get_component<engine::Collider>() : nullptr;
}

// Balancing torques of the lean buttons, and the lean-back and lean-forward torques, per a × factor × dt.
constexpr float balance_torque = 100.0f;
constexpr float lean_back_button_torque = 200.0f;
constexpr float lean_forward_button_torque = 300.0f;
constexpr float lean_key_torque = 100.0f;
// Length of the ground probe below the rear wheel's centre, metres: longer than the wheel's radius
// (0.34 m on every bike, content/bikes/bike_def.h), so a wheel standing on the ground is seen.
constexpr float ground_probe_length = 0.4f;

}  // namespace

// on_start leaves the button flags and isCrashed as they are; this resets them too.
void Motorcycle_Controller::reset_statics() {
    isForward = isBrake = isWheelUp = isWheelDown = false;
    crash = crashed = false;
    isControllable = true;
    isCrashed = false;
}

void Motorcycle_Controller::on_start() {
    if (engine::AudioSource* engine_sound = bike_sounds::first_bike_engine(world())) engine_sound->set_mute(false);
    // The riding buttons are held with several fingers at once.
    if (auto* input = engine().module<engine::Input>()) input->set_multi_touch_enabled(true);
    // An earlier bike's crash leaves isControllable false and crashed true; without this reset the
    // new bike would ignore polled input and would not turn a hit into a ragdoll.
    isControllable = true;
    crash = false;
    crashed = false;

    if (body) point_camera_at(body->object());

    engine::PhysicsWorld* physics = engine().module<engine::PhysicsWorld>();
    engine::Collider* chassis_collider = collider_of(body);
    for (const auto* wheel : {&frontWheel, &rearWheel}) {
        engine::Collider* wheel_collider = collider_of(*wheel);
        if (physics && wheel_collider && chassis_collider) physics->ignore_collision(*wheel_collider, *chassis_collider);
    }
    if (physics) {
        const int motorcycle = physics->layer_from_name("Motorcycle");
        // process_crash lets these two layers collide again, so the next bike has to switch the
        // pair off anew.
        physics->ignore_layer_collision(motorcycle, physics->layer_from_name("Ragdoll"));
        physics->ignore_layer_collision(motorcycle, motorcycle);
    }

    if (body) audioSource = bike_sounds::engine_of(body->object());
    if (rearWheel) rearWheel->set_max_angular_velocity(speed);
    if (frontWheel) frontWheel->set_max_angular_velocity(speed);
}

void Motorcycle_Controller::on_frame_step() {
    const float dt = static_cast<float>(engine().clock().delta_time());
    throttle_and_pitch(dt);
    // Comes after the throttle, which unfreezes the wheel: with both buttons held the brake wins.
    set_rear_wheel_frozen(isBrake);
    lean_buttons(dt);
    // Once control is lost the polled fields keep their last values; throttle_held and the physics
    // step test isControllable themselves.
    if (isControllable) poll_input();
    process_crash();
    // The last word on pitch in the frame, so the source gets 0.5 to 2.2. With the throttle
    // released and the bike controllable, pitch drops by 2 × dt in three places, about 0.12 a
    // frame at dt 0.02.
    pitch = std::clamp(pitch - 2.0f * dt, 0.5f, 2.2f);
    if (engine::AudioSource* engine_sound = audioSource.get()) engine_sound->set_pitch(pitch);
    // Last, because it may destroy the bike this step works on.
    respawn_when_asked();
}

void Motorcycle_Controller::throttle_and_pitch(float dt) {
    // One throttle for the engine note and the dirt, whether the button, the keys or a gamepad holds it.
    if (throttle_held()) {
        const float spin = rearWheel ? glm::dot(rearWheel->angular_velocity(), rearWheel->angular_velocity()) : 0.0f;
        // spin is the squared angular speed. At 30 rad/s, speed 120 and dt 0.02 this gives 1 + 7.5
        // × 0.04 = 1.3, then 1.8 with the offset. While the bike is controllable, poll_input
        // replaces the value later in the frame.
        pitch = std::clamp(1.0f + (spin / speed) * 2.0f * dt, 0.5f, 1.8f) + 0.5f;
        if (isForward) {
            set_rear_wheel_frozen(false);
            if (rearWheel) rearWheel->add_torque(engine::Vec3(0, 0, -speed * dt), engine::ForceMode::impulse);
        }
        handle_dirt();
    } else {
        pitch = std::clamp(pitch - dt * dt * dt, 0.4f, 1.8f);
        if (dirt) dirt->stop();
        pitch = std::clamp(pitch - 2.0f * dt, 0.5f, 1.8f);
    }
}

// The two balancing torques cancel when neither button is held. With the default factors and a
// tilt factor of 1, lean-back alone nets 200 × 20 − 100 × 10 = 3000 × dt, and lean-forward alone
// 100 × 10 − 300 × 20 = −5000 × dt.
void Motorcycle_Controller::lean_buttons(float dt) {
    if (!body) return;
    if (isWheelUp) {
        body->add_torque(engine::Vec3(0, 0, lean_back_button_torque * tilt_factor() * groundedWeightFactor * dt));
        if (frontWheel) {
            const engine::Vec3 wheel = frontWheel->object().transform().position();
            apply_wheelie_force(engine::Vec3(wheel.x, wheel.y - 0.5f, body->object().transform().position().z));
        }
        lerp_hips_towards(leanBackwardTargetPosition, dt);
    } else {
        body->add_torque(engine::Vec3(0, 0, balance_torque * tilt_factor() * inAirRotationSpeed * dt));
    }
    if (isWheelDown) {
        body->add_torque(engine::Vec3(0, 0, -lean_forward_button_torque * tilt_factor() * groundedWeightFactor * dt));
    } else {
        body->add_torque(engine::Vec3(0, 0, -balance_torque * tilt_factor() * inAirRotationSpeed * dt));
    }
}

void Motorcycle_Controller::poll_input() {
    const float dt = static_cast<float>(engine().clock().delta_time());
    const engine::Input* input = engine().module<engine::Input>();
    if (forMobile) {
        // In phone mode throttle and brake come from the riding buttons alone, so accelerate and
        // brake stay false.
        accelerate = brake = left = right = leftORright = false;
        const bool landscape = input && (input->screen_orientation() == engine::ScreenOrientation::landscape_left ||
                                         input->screen_orientation() == engine::ScreenOrientation::landscape_right);
        if (usingAccelerometer && landscape) {
            // The band from −0.07 to 0.07 counts as level: 0.05 leans nowhere, 0.1 sets left,
            // which is the backward lean.
            const float tilt = tilt_x();
            if (tilt > 0.07f) {
                left = true;
            } else if (tilt < -0.07f) {
                right = true;
            }
        }
        leftORright = left || right;
    } else {
        const float h = input ? input->axis_raw("Horizontal") : 0.0f;
        const float v = input ? input->axis_raw("Vertical") : 0.0f;
        leftORright = h != 0.0f;
        right = h > 0.0f;
        left = h < 0.0f;
        accelerate = v > 0.0f || (input && input->joystick_button_held(1, 2));
        brake = v < 0.0f || (input && input->joystick_button_held(1, 1));
    }
    if (leftORright) {
        if (left) lerp_hips_towards(leanBackwardTargetPosition, dt);
        if (right) lerp_hips_towards(leanForwardTargetPosition, dt);
    }
    if (throttle_held()) {
        const float spin = rearWheel ? glm::dot(rearWheel->angular_velocity(), rearWheel->angular_velocity()) : 0.0f;
        pitch = std::clamp(1.0f + (spin / speed) * 2.0f * dt, 0.5f, 2.2f);
    } else {
        pitch = std::clamp(pitch - 2.0f * static_cast<float>(engine().clock().smoothed_delta_time()), 0.5f, 1.8f);
    }
}

void Motorcycle_Controller::on_physics_step() {
    // After a crash the probe at the end is skipped too, so inAir and onGround keep their last
    // values.
    if (!isControllable) {
        if (dirt) dirt->stop();
        return;
    }
    const float dt = static_cast<float>(engine().clock().delta_time());
    if (accelerate) {
        set_rear_wheel_frozen(false);
        if (rearWheel) rearWheel->add_torque(engine::Vec3(0, 0, -speed * dt), engine::ForceMode::impulse);
        handle_dirt();
    } else if (dirt) {
        dirt->stop();
    }
    set_rear_wheel_frozen(brake || isBrake);
    if (brake || isBrake) brake_on_the_ground(dt);

    if (body) {
        if (left && inAir) {
            body->add_torque(engine::Vec3(0, 0, lean_key_torque * tilt_factor() * inAirRotationSpeed * dt));
        } else if (left) {
            body->add_torque(engine::Vec3(0, 0, lean_key_torque * tilt_factor() * groundedWeightFactor * dt));
            if (frontWheel) {
                const engine::Vec3 wheel = frontWheel->object().transform().position();
                apply_wheelie_force(engine::Vec3(wheel.x, wheel.y - 0.5f, 0.0f));
            }
        } else if (right) {
            const float factor = inAir ? inAirRotationSpeed : groundedWeightFactor;
            body->add_torque(engine::Vec3(0, 0, -lean_key_torque * tilt_factor() * factor * dt));
        }
    }
    probe_ground();
}

void Motorcycle_Controller::brake_on_the_ground(float dt) {
    if (inAir || brake_drag <= 0.0f) return;
    // The same slowing on every body, as a drag would give: the bike stops without pitching the rider off.
    const float slowing = brake_drag * dt / (1.0f + brake_drag * dt);
    // An impulse of −velocity × mass × slowing takes that fraction off the speed: drag 5 at dt
    // 0.02 gives 0.1 / 1.1, about 9%. The fraction stays below 1 however large the drag, so
    // braking cannot reverse a body.
    for_each_body(object(), [slowing](engine::RigidBody& part) {
        part.add_force(-part.velocity() * part.mass() * slowing, engine::ForceMode::impulse);
    });
}

void Motorcycle_Controller::probe_ground() {
    engine::PhysicsWorld* physics = engine().module<engine::PhysicsWorld>();
    if (!physics || !rearWheel || !body) return;
    const engine::Vec3 origin = rearWheel->object().transform().position();
    // The ray follows the chassis, not the world's vertical. On level ground a 0.34 m wheel is
    // seen while 0.34 / cos(pitch) is at most 0.4, so up to about 32 degrees of pitch.
    const engine::Vec3 down = -body->object().transform().up();
    const std::optional<engine::RaycastHit> hit = physics->raycast(origin, down, ground_probe_length);
    if (hit) {
        inAir = false;
        // A hit on an untagged object leaves inAir and onGround both false: ground lean and
        // braking apply, but no dirt flies.
        onGround = hit->object && hit->object->compare_tag("Ground");
    } else {
        onGround = false;
        inAir = true;
    }
}

void Motorcycle_Controller::handle_dirt() {
    engine::ParticleSystem* spray = dirt.get();
    if (!spray) return;
    if (onGround) {
        if (!spray->is_playing()) spray->play();
        if (rearWheel) spray->object().transform().set_position(rearWheel->object().transform().position());
    } else {
        spray->stop();
    }
}

void Motorcycle_Controller::set_rear_wheel_frozen(bool frozen) {
    if (rearWheel) rearWheel->set_freeze_rotation(frozen);
}

void Motorcycle_Controller::lerp_hips_towards(const engine::Vec3& target, float dt) {
    engine::ConfigurableJoint* joint = hips.get();
    if (!joint) return;
    const engine::Vec3 current = joint->target_position();
    // Covers leanSpeed × dt of the remaining way, 4% at 2 and 0.02; the clamp stops a long frame
    // from overshooting the target.
    joint->set_target_position(current + (target - current) * engine::clamp01(leanSpeed * dt));
}

// Callers must have checked body. The lift grows with the square of the speed: strength 15 and
// tilt 1 give 15 at speed 10, 60 at speed 20 and nothing at rest.
void Motorcycle_Controller::apply_wheelie_force(const engine::Vec3& at) {
    const float velocity = glm::length(body->velocity());
    const engine::Vec3 lift =
        body->object().transform().up() * wheelie_tilt() * wheelieStrength * velocity * velocity / 100.0f;
    body->add_force_at_position(lift, at);
}

void Motorcycle_Controller::point_camera_at(const engine::ObjectRef& target) {
    engine::Object* camera = world().find_with_tag("MainCamera");
    if (!camera) return;
    if (is2D) {
        if (auto* follow = camera->get_component<CameraFollow2D>()) follow->target = target;
    } else if (auto* follow = camera->get_component<SmoothFollow>()) {
        follow->target = target;
    }
}

float Motorcycle_Controller::tilt_x() const {
    const engine::Input* input = engine().module<engine::Input>();
    return input ? input->acceleration().x : 0.0f;
}

float Motorcycle_Controller::wheelie_tilt() const {
    // A desktop has no accelerometer: there the lean keys and stick stand in for tilting the device,
    // so a wheelie is possible at all. A phone's lean comes from the tilt alone.
    if (forMobile) return std::abs(tilt_x());
    const engine::Input* input = engine().module<engine::Input>();
    const float lean_axis = input ? std::abs(input->axis_raw("Horizontal")) : 0.0f;
    return std::max(std::abs(tilt_x()), lean_axis);
}

// On a phone held level this is 0, so the lean torques vanish there even with a button held.
float Motorcycle_Controller::tilt_factor() const { return forMobile ? std::abs(tilt_x()) : 1.0f; }

void Motorcycle_Controller::Jump() {
    const int forward = engine().random().range(1, 3);
    object().root().transform().translate(engine::Vec3(static_cast<float>(forward), 1.0f, 0.0f), engine::Space::world);
}

}  // namespace game
