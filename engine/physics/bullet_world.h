#pragma once

// Private: the Bullet objects behind one physics world, set up the same way
// for the engine and for the benchmark's bare-Bullet baseline.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/constraint_solver.h"
#include "engine/physics/trigger_dispatcher.h"

namespace engine::physics_detail {

struct BulletWorld {
    explicit BulletWorld(const btVector3& gravity);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// Exactly one internal step of `seconds`: no sub-stepping, no interpolation.
    void step(btScalar seconds) { dynamics.stepSimulation(seconds, 0); }

    btDefaultCollisionConfiguration configuration;
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    ConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

/// Static objects never move on their own, so the world need not refresh
/// their bounds every step: they sleep, and whoever moves one updates it.
inline void make_static(btCollisionObject& object) { object.forceActivationState(ISLAND_SLEEPING); }

}  // namespace engine::physics_detail
