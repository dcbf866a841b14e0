/*
 * Picks a target object and rates from the flags each frame, then applies both in one step at the
 * end. The move and swing rules read the target's present position or angle and flip a direction
 * flag at the limits, so the motion needs no timer. Rates and direction flags persist between
 * frames.
 */
#include "game/world/obstacle_controller.h"

#include "engine/core/engine.h"

namespace game {

namespace {

// The swing turns back this far above zero: a twelfth of its upper limit.
constexpr float swing_low_fraction = 1.0f / 12.0f;

}  // namespace

// Gives the first real-time step a starting point; from zero it would span all the time since the
// app started.
void ObstacleController::on_start() { m_LastRealTime = static_cast<float>(engine().clock().real_time()); }

// Travels between -Max and Max on the chosen component. With Max 3, a position of 3.1 sets Toggle,
// and the next frame heads back until the position is -3 or less.
void ObstacleController::move_rule(const engine::ObjectRef& axis, int component) {
    Tranx = axis;
    const engine::Object* moved = axis.get();
    if (!moved) return;  // a set flag needs its axis object; the scene left it out
    const float p = moved->transform().local_position()[component];
    // On the frame a limit is reached the velocity keeps its value; the turn applies from the next frame.
    if (Toggle) {
        if (p > -Max) {
            moveUnitsPerSecond.value = engine::Vec3(0.0f);
            moveUnitsPerSecond.value[component] = -Speed;
        } else {
            Toggle = false;
        }
    } else {
        if (p < Max) {
            moveUnitsPerSecond.value = engine::Vec3(0.0f);
            moveUnitsPerSecond.value[component] = Speed;
        } else {
            Toggle = true;
        }
    }
}

// Works like move_rule but on the world z angle, and between Max / 12 and Max: with Max 60 it
// turns back at 60 and again at 5.
void ObstacleController::swing_rule() {
    Tranx = Z_Axis;
    const engine::Object* swung = Z_Axis.get();
    if (!swung) return;
    const float e = swung->transform().euler_angles().z;
    if (ToggleR) {
        if (e > Max * swing_low_fraction) {
            rotateDegreesPerSecond.value = engine::Vec3(0.0f, 0.0f, -Speed);
        } else {
            ToggleR = false;
        }
    } else {
        if (e < Max) {
            rotateDegreesPerSecond.value = engine::Vec3(0.0f, 0.0f, Speed);
        } else {
            ToggleR = true;
        }
    }
}

void ObstacleController::on_frame_step() {
    if (!IsMovable) return;
    const engine::Clock& clock = engine().clock();
    float dt = static_cast<float>(clock.delta_time());
    if (ignoreTimescale) {
        const float now = static_cast<float>(clock.real_time());
        dt = now - m_LastRealTime;
        m_LastRealTime = now;
    }

    // Clearing the other two flags makes the later move blocks skip, which is how x comes before y
    // and y before z.
    if (Mx) {
        My = Mz = false;
        move_rule(X_Axis, 0);
    }
    if (My) {
        Mx = Mz = false;
        move_rule(Y_Axis, 1);
    }
    if (Mz) {
        Mx = My = false;
        move_rule(Z_Axis, 2);
    }
    // Only swing_rule changes ToggleR, so an object that just spins keeps the direction it was
    // given.
    const float turn = ToggleR ? -Speed : Speed;
    if (Rx) {
        Tranx = X_Axis;
        rotateDegreesPerSecond.value = engine::Vec3(turn, 0.0f, 0.0f);
    }
    if (Ry) {
        Tranx = Y_Axis;
        rotateDegreesPerSecond.value = engine::Vec3(0.0f, turn, 0.0f);
    }
    if (Rz) swing_rule();
    // Rates outlive the frame that set them, so they are cleared here once no flag asks for
    // motion.
    if (!(Mx || My || Mz || Rx || Ry || Rz)) {
        moveUnitsPerSecond.value = engine::Vec3(0.0f);
        rotateDegreesPerSecond.value = engine::Vec3(0.0f);
        Tranx = {};
    }

    // Rates are per second and dt scales them: Speed 2 over a 0.02 s frame moves 0.04 units. An
    // empty target moves nothing.
    if (engine::Object* moved = Tranx.get()) {
        moved->transform().translate(moveUnitsPerSecond.value * dt, moveUnitsPerSecond.space);
        moved->transform().rotate(rotateDegreesPerSecond.value * dt, moveUnitsPerSecond.space);
    }
}

}  // namespace game
