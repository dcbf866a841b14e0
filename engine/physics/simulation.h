#pragma once

// Private: the Bullet world behind a PhysicsWorld, and which components are
// in it. Components report their changes here; every call leaves Bullet's
// world consistent before it returns.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/bullet_world.h"
#include "engine/physics/collision_filter.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_state.h"

namespace engine::physics_detail {

class Simulation {
public:
    Simulation(const CollisionLayers& layers, const btVector3& gravity);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    BulletWorld& bullet() { return *bullet_; }

    /// A scene is starting: if nothing is left in the world, Bullet's objects are made anew and
    /// the colliders' keys start over, so the new scene's physics depends on that scene alone and
    /// not on the ones before.
    void start_afresh();

    void attach(Collider& collider);
    /// Enabled, trigger or activation changed: the collider may join, leave or move.
    void update(Collider& collider);
    /// Its shape settings changed: it is rebuilt and joins again.
    void reshape(Collider& collider);
    void detach(Collider& collider);

    void attach(RigidBody& body);
    /// Activation changed: the body and the colliders under it join or leave.
    void update(RigidBody& body);
    /// Mass, kinematic switch or gravity changed.
    void update_mass(RigidBody& body);
    void detach(RigidBody& body);

    void attach(Joint& joint);
    /// Frame or bodies changed: the constraint is built again.
    void rebuild(Joint& joint);
    void detach(Joint& joint);

    /// The layer matrix changed for these layers: their pairs are made again.
    void refilter_layers(std::uint32_t layers);
    /// A pair of colliders was ignored or restored.
    void refilter(Collider& a, Collider& b);

    void step(float seconds);
    std::optional<RaycastHit> raycast(const btVector3& from, const btVector3& to, float length,
                                      std::uint32_t layer_mask, bool hit_triggers);

private:
    struct Target {
        Binding binding = Binding::none;
        RigidBody* body = nullptr;
    };

    void make_bullet(const btVector3& gravity);
    Target target_of(Collider& collider) const;
    void place(Collider& collider);
    void join(Collider& collider, ColliderState& state, const Target& target);
    void leave(Collider& collider, ColliderState& state);
    void join_standalone(Collider& collider, ColliderState& state);
    btTransform standalone_pose(const Collider& collider, const ColliderState& state) const;
    void rebind_tree(Object& root);
    void mark_dirty(RigidBody& body);
    void rebuild_shape(RigidBody& body);
    void apply_mass(RigidBody& body);
    void join_body(RigidBody& body);
    void leave_body(RigidBody& body);
    void update_joints();
    void update_joint(Joint& joint);
    void remove_constraint(JointState& state);
    void refresh(btCollisionObject* object);
    /// Brings the broadphase bounds up to the last step's poses before a query.
    void refresh_moved_bounds();
    /// Whether the object's bounds are as the last step's collision pass left them.
    bool held_since_step(const btCollisionObject& object) const;
    /// Rebuilds dirty body shapes, then frees shapes nothing refers to any more.
    void finish();

    // Step phases (simulation_step.cpp).
    void sync_in();
    void check_layer(Collider& collider);
    void prepare_bodies(float seconds);
    void write_back();
    void place_followers(BodyState& body);

    const CollisionLayers& layers_;
    std::unique_ptr<BulletWorld> bullet_;
    OverlapFilter filter_;
    ColliderKeys keys_;
    ContactTracker tracker_{keys_};
    /// Bodies in the world, parents before children.
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> statics_;
    std::vector<Joint*> joints_;
    std::vector<RigidBody*> dirty_bodies_;
    std::vector<std::unique_ptr<BuiltShape>> retired_shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> retired_compounds_;
    /// Bounds of moving objects are as of the last collision pass, not the last integration.
    bool bounds_stale_ = false;
    /// The last broadphase proxy made before the last step: those after it joined since.
    int last_stepped_proxy_ = 0;
};

}  // namespace engine::physics_detail
