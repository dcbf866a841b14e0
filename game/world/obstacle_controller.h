#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game {

/// A rate and the space it is applied in.
struct Vector3andSpace {
    engine::Vec3 value{0.0f};
    engine::Space space = engine::Space::self;
};

/// Moves a level object back and forth along one local axis, spins it about x
/// or y, or swings it about z, at a fixed speed. Platforms, blades, logs and
/// lifts carry it; whether touching them hurts is their tag's business.
class ObstacleController : public engine::Behaviour {
public:
    /// Master switch: off, the behaviour does nothing (not even keep its real-time clock).
    bool IsMovable = false;
    /// Move back and forth along the local x, y or z axis; the first set one wins for good.
    bool Mx = false, My = false, Mz = false;
    /// Spin about x or y.
    bool Rx = false, Ry = false;
    /// Swing about z, between Max / 12 and Max degrees of world rotation.
    bool Rz = false;
    /// The objects that move or turn for the x, y and z flags; may all be the same object.
    engine::ObjectRef X_Axis, Y_Axis, Z_Axis;
    /// Travel limit in local units for the moves; upper swing limit in degrees for Rz.
    float Max = 0.0f;
    /// Units per second for moves, degrees per second for turns.
    float Speed = 0.0f;
    /// Direction of the move: false is +, true is −.
    bool Toggle = false;
    /// Direction of the turn: false is +, true is −.
    bool ToggleR = false;
    /// Real time instead of scaled time: keeps moving through a pause.
    bool ignoreTimescale = false;
    /// Current velocity, and the space both moves and turns are applied in.
    Vector3andSpace moveUnitsPerSecond;
    /// Current turn rate, degrees per second; its space is not used.
    Vector3andSpace rotateDegreesPerSecond;
    /// Real seconds since the app started, as read last frame.
    float m_LastRealTime = 0.0f;
    /// The object moved this frame.
    engine::ObjectRef Tranx;

    void on_start() override;
    void on_frame_step() override;

private:
    void move_rule(const engine::ObjectRef& axis, int component);
    void swing_rule();
};

}  // namespace game
