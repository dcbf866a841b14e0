/*
 * Builds and drops the Bullet constraints of joints as the bodies they link enter and leave the
 * world. An attached joint stays in joints_ even while it has no constraint. update_joint()
 * compares the two bodies wanted with the two the constraint was built for, so it can be run again
 * after a body's change and touches just the joints affected.
 */
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/pose.h"
#include "engine/physics/simulation.h"

namespace engine::physics_detail {

void Simulation::attach(Joint& joint) {
    Access::set_state(joint, std::make_unique<JointState>());
    joints_.push_back(&joint);
    update_joint(joint);
}

void Simulation::rebuild(Joint& joint) {
    // With the same two bodies update_joint() would keep the old constraint, so it is dropped
    // first to pick up the new settings.
    remove_constraint(*Access::state(joint));
    update_joint(joint);
}

void Simulation::detach(Joint& joint) {
    remove_constraint(*Access::state(joint));
    std::erase(joints_, &joint);
}

void Simulation::update_joints() {
    for (Joint* joint : joints_) update_joint(*joint);
}

void Simulation::update_joint(Joint& joint) {
    JointState& state = *Access::state(joint);
    RigidBody* own = joint.alive() && joint.object().active_in_hierarchy() ? joint.object().get_component<RigidBody>()
                                                                            : nullptr;
    RigidBody* other = joint.connected_body();
    // A joint that names a connected body waits without a constraint while that body is gone, out
    // of the world or its own; it is not tied to the world instead.
    const bool connected = !Access::has_connected_body(joint) || (other && other != own && in_world(other));
    const bool should = in_world(own) && connected;
    btRigidBody* body_a = should && other ? Access::state(*other)->body.get() : &btTypedConstraint::getFixedBody();
    btRigidBody* body_b = should ? Access::state(*own)->body.get() : nullptr;
    if (state.constraint && (!should || state.body_a != body_a || state.body_b != body_b)) remove_constraint(state);
    if (!should || state.constraint) return;

    JointBuild build;
    build.body_a = body_a;
    build.body_b = body_b;
    if (other) build.world_a = world_pose(other->object());
    build.world_b = world_pose(own->object());
    build.scale = to_bt(joint.object().transform().lossy_scale());
    Access::create_constraint(joint, build);
    // The state stays empty, so the next update tries again.
    if (!build.constraint) return;
    state.constraint = std::move(build.constraint);
    state.body_a = body_a;
    state.body_b = body_b;
    Access::configure(joint, state);
    // Bullet's fixed body is shared by every world: keep it out of collision bookkeeping.
    bullet_->dynamics.addConstraint(state.constraint.get(), other != nullptr && !joint.enable_collision());
}

void Simulation::remove_constraint(JointState& state) {
    if (!state.constraint) return;
    // Bullet holds a plain pointer, so the constraint leaves the world before it is freed.
    bullet_->dynamics.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.body_a = nullptr;
    state.body_b = nullptr;
}

}  // namespace engine::physics_detail
