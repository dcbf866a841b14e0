/*
 * Keeps a collider's settings and passes changes on to the world's simulation. Attaching finds the
 * world and hands the collider over; after that, calls go through only while state_ exists, so a
 * setter used earlier just stores its value. Shape, centre and trigger changes ask for a reshape,
 * while enabling and activation need only an update.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/simulation.h"

namespace engine {

using physics_detail::Access;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::on_attached() {
    world_ = engine().module<PhysicsWorld>();
    if (auto* simulation = Access::simulation(world_)) simulation->attach(*this);
}

void Collider::on_activation_changed(bool) { membership_changed(); }

void Collider::on_detached() {
    if (!state_) return;
    // Ignored pairs name colliders by serial, so they are dropped along with this one. The state
    // is reset last because detach is still handed a collider that has it.
    Access::layers(*world_).forget(serial());
    Access::simulation(world_)->detach(*this);
    state_.reset();
}

void Collider::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    membership_changed();
}

void Collider::set_trigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    // A trigger is a different kind of Bullet object: build it again.
    shape_changed();
}

void Collider::set_center(const Vec3& center) {
    center_ = center;
    shape_changed();
}

void Collider::shape_changed() {
    if (state_) Access::simulation(world_)->reshape(*this);
}

void Collider::membership_changed() {
    if (state_) Access::simulation(world_)->update(*this);
}

RigidBody* Collider::attached_rigid_body() const {
    if (!state_) return nullptr;
    const bool rides = state_->binding == physics_detail::Binding::part ||
                       state_->binding == physics_detail::Binding::follower;
    return rides ? state_->body : nullptr;
}

bool Collider::in_world() const { return state_ && state_->binding != physics_detail::Binding::none; }

}  // namespace engine
