/*
 * Stores a joint's settings and asks the simulation to rebuild the constraint when its frame,
 * bodies or activation change, while reconfigure adjusts a built one in place; until there is a
 * state, setters only store values.
 */
#include "engine/physics/joint.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/simulation.h"

namespace engine {

using physics_detail::Access;

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::on_attached() {
    world_ = engine().module<PhysicsWorld>();
    if (auto* simulation = Access::simulation(world_)) simulation->attach(*this);
}

void Joint::on_activation_changed(bool) { rebuild(); }

void Joint::on_detached() {
    if (!state_) return;
    // Detached first, while the state that owns the Bullet constraint still exists.
    Access::simulation(world_)->detach(*this);
    state_.reset();
}

void Joint::set_connected_body(RigidBody* body) {
    connected_ = body;
    // Remembers that a body was asked for, so a connected body that is gone is not mistaken for
    // null, which means the world.
    has_connected_ = body != nullptr;
    rebuild();
}

void Joint::set_anchor(const Vec3& anchor) {
    anchor_ = anchor;
    rebuild();
}

void Joint::set_axis(const Vec3& axis) {
    axis_ = axis;
    rebuild();
}

void Joint::set_enable_collision(bool enable) {
    if (enable_collision_ == enable) return;
    enable_collision_ = enable;
    rebuild();
}

bool Joint::in_world() const { return state_ && state_->constraint; }

void Joint::rebuild() {
    if (state_) Access::simulation(world_)->rebuild(*this);
}

void Joint::reconfigure() {
    if (state_ && state_->constraint) configure(*state_);
}

}  // namespace engine
