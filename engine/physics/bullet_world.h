#pragma once

// Private: the Bullet objects behind one physics world, set up the same way
// for the engine and for the benchmark's bare-Bullet baseline. A scene's world
// is made afresh (Simulation::start_afresh): the broadphase's pair order
// depends on everything it has seen.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/constraint_solver.h"
#include "engine/physics/trigger_dispatcher.h"

namespace engine::physics_detail {

struct BulletWorld {
    explicit BulletWorld(const btVector3& gravity);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// Bullet links every slot of its contact and algorithm pools when the world is made, 3.6 MB
    /// resident at their default 4,096 each; a level keeps under fifty contacts at once, and one
    /// past the pool comes from the heap, the same contact either way.
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    /// Exactly one internal step of `seconds`: no sub-stepping, no interpolation.
    void step(btScalar seconds) { dynamics.stepSimulation(seconds, 0); }

    btDefaultCollisionConfiguration configuration{pools()};
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    ConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

/// Static objects never move on their own, so the world need not refresh
/// their bounds every step: they sleep, and whoever moves one updates it.
inline void make_static(btCollisionObject& object) { object.forceActivationState(ISLAND_SLEEPING); }

}  // namespace engine::physics_detail
