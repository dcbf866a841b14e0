/*
 * Runs one physics step between the scene and Bullet. Moves and layer changes made by game code go
 * in first, then drag and spin limits are applied, Bullet steps, and the new poses of dynamic
 * bodies are written to their objects. Pose marks tell the two directions apart: a mark is renewed
 * after each transfer, so what differs from it later was moved from outside. Contacts come last,
 * when the objects already hold the step's poses.
 */
#include "engine/core/object.h"
#include "engine/physics/pose.h"
#include "engine/physics/simulation.h"

namespace engine::physics_detail {

namespace {

void clamp_spin(btRigidBody& rigid, float max_angular_velocity) {
    const btVector3& spin = rigid.getAngularVelocity();
    const btScalar limit = btScalar(max_angular_velocity);
    const btScalar speed2 = spin.length2();
    // With a limit of 7, a spin of (0, 14, 0) has 196 > 49 and is scaled by 0.5 to (0, 7, 0). A
    // body at rest fails the test, so there is no division by zero.
    if (speed2 > limit * limit) rigid.setAngularVelocity(spin * (limit / btSqrt(speed2)));
}

// Game code moved the object: the body jumps there, keeping its velocity.
void teleport(btRigidBody& rigid, const btTransform& pose, bool kinematic) {
    if (kinematic) {
        // The step works out the kinematic body's velocity from this move.
        rigid.setWorldTransform(pose);
    } else {
        // Moves the interpolation pose along and renews the world inertia for the new rotation.
        rigid.setCenterOfMassTransform(pose);
    }
}

}  // namespace

void Simulation::step(float seconds) {
    sync_in();
    prepare_bodies(seconds);
    bullet_->step(btScalar(seconds));
    // Proxies made from now on get higher ids, which is how held_since_step() recognises them.
    last_stepped_proxy_ = bullet_->broadphase.m_gid;
    write_back();
    bounds_stale_ = true;
    tracker_.collect(bullet_->dispatcher);
    tracker_.deliver();
}

void Simulation::sync_in() {
    for (RigidBody* body : bodies_) {
        BodyState& state = *Access::state(*body);
        if (moved_since(body->object(), state.pose_mark)) {
            state.pose_mark = pose_mark(body->object());
            teleport(*state.body, world_pose(body->object()), body->is_kinematic());
            // Followers have no check of their own here, so they must jump with the body.
            place_followers(state);
        }
        for (Collider* part : state.parts) check_layer(*part);
        for (Collider* follower : state.followers) check_layer(*follower);
    }
    for (Collider* collider : statics_) {
        ColliderState& state = *Access::state(*collider);
        if (moved_since(collider->object(), state.pose_mark)) {
            state.pose_mark = pose_mark(collider->object());
            state.object->setWorldTransform(standalone_pose(*collider, state));
            // Bodies and followers get new bounds in the step's collision pass; a static
            // collider's are renewed on the spot.
            bullet_->dynamics.updateSingleAabb(state.object.get());
        }
        check_layer(*collider);
    }
}

void Simulation::check_layer(Collider& collider) {
    ColliderState& state = *Access::state(collider);
    const int layer = collider.object().layer();
    if (layer == state.layer) return;
    state.layer = layer;
    if (state.binding == Binding::part) {
        BodyState& body = *Access::state(*state.body);
        // Computed anew from all parts, as another part may still be on the old layer. The new
        // layer was stored above, so the loop already sees it.
        body.proxy.layers = 0;
        for (Collider* part : body.parts) body.proxy.layers |= CollisionLayers::bit(Access::state(*part)->layer);
        refresh(body.body.get());
    } else {
        state.proxy.layers = CollisionLayers::bit(layer);
        refresh(state.object.get());
    }
}

void Simulation::prepare_bodies(float seconds) {
    for (RigidBody* body : bodies_) {
        BodyState& state = *Access::state(*body);
        btRigidBody& rigid = *state.body;
        // Bullet works out this velocity from the body's moves, so drag and limits do not apply.
        if (body->is_kinematic()) {
            state.velocity_before_step = rigid.getLinearVelocity();
            state.angular_velocity_before_step = rigid.getAngularVelocity();
            continue;
        }
        // Drag k: each step keeps 1 / (1 + k·dt) of the velocity.
        rigid.setLinearVelocity(rigid.getLinearVelocity() * btScalar(1.0f / (1.0f + body->drag() * seconds)));
        // An angular drag of 0.5 at 0.02 s keeps 1 / 1.01, about 99%. The factor stays positive
        // however large the drag or the step.
        rigid.setAngularVelocity(rigid.getAngularVelocity() * btScalar(1.0f / (1.0f + body->angular_drag() * seconds)));
        // Impulses since the last step may have spun it past its limit.
        clamp_spin(rigid, body->max_angular_velocity());
        // Recorded after drag and clamping, but before the step adds gravity and contact impulses.
        state.velocity_before_step = rigid.getLinearVelocity();
        state.angular_velocity_before_step = rigid.getAngularVelocity();
    }
}

void Simulation::write_back() {
    for (RigidBody* body : bodies_) {
        // For a kinematic body the object leads and Bullet follows.
        if (body->is_kinematic()) continue;
        btRigidBody& rigid = *Access::state(*body)->body;
        if (any(body->constraints())) {
            // The factors are 0 or 1 per axis: frozen axes keep no velocity at all.
            rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
            rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
        }
        clamp_spin(rigid, body->max_angular_velocity());
        const btTransform& pose = rigid.getWorldTransform();
        // Parents are written before children; the other way round, a parent's write would carry
        // off a child already placed.
        body->object().transform().set_position_and_rotation(from_bt(pose.getOrigin()), from_bt(pose.getRotation()));
    }
    // After every write: a parent body's write moves its children's objects too.
    for (RigidBody* body : bodies_) {
        BodyState& state = *Access::state(*body);
        // Without a new mark, sync_in() would take the step's own write for a move by game code.
        state.pose_mark = pose_mark(body->object());
        place_followers(state);
    }
}

void Simulation::place_followers(BodyState& body) {
    for (Collider* follower : body.followers) {
        ColliderState& state = *Access::state(*follower);
        // Uses the offset fixed at joining, so a follower keeps its place relative to the Bullet
        // body.
        state.object->setWorldTransform(body.body->getWorldTransform() * state.offset);
    }
}

}  // namespace engine::physics_detail
