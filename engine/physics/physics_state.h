#pragma once

// Private: what the physics world keeps for each component, and the one door
// through which its own files reach the components' private parts.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics_detail {

class Simulation;

enum class ProxyKind : std::uint8_t {
    /// A collider with no body: never moves unless its object does.
    static_collider,
    /// A trigger riding along with a body.
    follower,
    /// A rigid body and its solid colliders.
    body,
};

/// Hung on every Bullet collision object of the world (its user pointer), so
/// filters, contacts and queries can tell what it stands for.
struct ProxyInfo {
    ProxyKind kind = ProxyKind::static_collider;
    bool trigger = false;
    /// A body moved by forces (not kinematic).
    bool dynamic = false;
    /// Bit set of the layers of its colliders.
    std::uint32_t layers = 0;
    /// The body it is or follows.
    const RigidBody* body = nullptr;
    /// Its collider when it has exactly one.
    Collider* collider = nullptr;
    /// A body's solid colliders, in the order of its compound's children.
    const std::vector<Collider*>* parts = nullptr;
};

inline const ProxyInfo* proxy_of(const btCollisionObject* object) {
    return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

/// The collider behind a child of the object (a compound child index, or any
/// index for a single-shape object), or null.
inline Collider* collider_at(const ProxyInfo& proxy, int child_index) {
    if (proxy.collider) return proxy.collider;
    if (proxy.parts && child_index >= 0 && child_index < static_cast<int>(proxy.parts->size())) {
        return (*proxy.parts)[static_cast<std::size_t>(child_index)];
    }
    return nullptr;
}

/// A collider's Bullet shape and the triangle data it points into.
struct BuiltShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;  // last: goes before the data it reads
};

enum class Binding : std::uint8_t { none, static_collider, follower, part };

struct ColliderState {
    explicit ColliderState(const CollisionLayers& layers_in) : layers(layers_in) {}

    const CollisionLayers& layers;
    std::unique_ptr<BuiltShape> shape;
    bool shape_dirty = true;
    /// Offset of the shape from its object's origin, scaled.
    btVector3 center{0, 0, 0};
    /// Static colliders and followers are Bullet objects of their own.
    std::unique_ptr<btCollisionObject> object;
    ProxyInfo proxy;
    Binding binding = Binding::none;
    RigidBody* body = nullptr;
    /// Pose of the shape in its body's frame (parts and followers).
    btTransform offset = btTransform::getIdentity();
    /// Names this stay in the world in contact pairs; 0 while out.
    std::uint64_t key = 0;
    int layer = 0;
    /// Pose mark of a static collider's object at the last sync.
    unsigned pose_mark = 0;
};

struct BodyState {
    ProxyInfo proxy;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty_shape;
    std::vector<Collider*> parts;
    std::vector<Collider*> followers;
    bool in_world = false;
    bool shape_dirty = false;
    /// Ancestors of its object: bodies write their poses parents first.
    int depth = 0;
    /// Pose mark of its object when the physics last set or read it.
    unsigned pose_mark = 0;
    /// Velocities before the last step, for contacts it made.
    btVector3 velocity_before_step{0, 0, 0};
    btVector3 angular_velocity_before_step{0, 0, 0};
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    /// The bodies it was built between.
    const btRigidBody* body_a = nullptr;
    const btRigidBody* body_b = nullptr;
};

/// What a joint needs to make its constraint: body A is the connected body
/// (or Bullet's fixed body), body B the joint's own; each frame is the joint's
/// frame in that body's space.
struct JointBuild {
    btRigidBody* body_a = nullptr;
    btRigidBody* body_b = nullptr;
    /// World poses of the two bodies' objects now (identity for the fixed body).
    btTransform world_a = btTransform::getIdentity();
    btTransform world_b = btTransform::getIdentity();
    /// Scale of the joint's object, applied to the anchor.
    btVector3 scale{1, 1, 1};
    btTransform frame_a = btTransform::getIdentity();
    btTransform frame_b = btTransform::getIdentity();
    std::unique_ptr<btTypedConstraint> constraint;

    /// Sets both frames from the joint's anchor and axes in body B's space:
    /// body A sees the same frame where it is now.
    void set_frames(const btVector3& anchor, const btMatrix3x3& basis) {
        frame_b = btTransform(basis, anchor * scale);
        frame_a = world_a.inverse() * world_b * frame_b;
    }
};

struct Access {
    static ColliderState* state(const Collider& collider) { return collider.state_.get(); }
    static BodyState* state(const RigidBody& body) { return body.state_.get(); }
    static JointState* state(const Joint& joint) { return joint.state_.get(); }
    static void set_state(Collider& collider, std::unique_ptr<ColliderState> state) {
        collider.state_ = std::move(state);
    }
    static void set_state(RigidBody& body, std::unique_ptr<BodyState> state) { body.state_ = std::move(state); }
    static void set_state(Joint& joint, std::unique_ptr<JointState> state) { joint.state_ = std::move(state); }

    static Simulation* simulation(const PhysicsWorld* world) { return world ? world->simulation_.get() : nullptr; }
    static CollisionLayers& layers(PhysicsWorld& world) { return world.layers_; }

    static bool has_connected_body(const Joint& joint) { return joint.has_connected_; }
    static void create_constraint(const Joint& joint, JointBuild& build) { joint.create_constraint(build); }
    static void configure(const Joint& joint, JointState& state) { joint.configure(state); }
};

/// Whether a body (possibly null) takes part in the simulation now.
inline bool in_world(const RigidBody* body) {
    const BodyState* state = body ? Access::state(*body) : nullptr;
    return state && state->in_world;
}

}  // namespace engine::physics_detail
