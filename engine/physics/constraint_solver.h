#pragma once

// Private: Bullet's sequential impulse solver, minus the joint rows no body can feel.

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "engine/physics/joint_row_subset.h"

namespace engine::physics_detail {

/// Solves as Bullet's own solver does, except that each step it leaves out the
/// joint rows whose impulse moves neither body: a row along a frozen axis (a
/// side-on bike's depth, roll and yaw) changes no velocity, however often it is
/// solved. The rows that remain are set up and solved exactly as before.
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
public:
    /// Which components of a row can reach a body once Bullet sets the row up:
    /// a linear one along an axis the body moves on, an angular one that its
    /// inverse inertia turns into a free rotation (1 where it can, else 0).
    struct Reach {
        bool tame = false;  // every body value Bullet multiplies is finite and small
        btScalar linear[3] = {};
        btScalar angular[3] = {};
    };

protected:
    void convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) override;
    void convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) override;
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds,
                                               int manifold_count, btTypedConstraint** constraints, int count,
                                               const btContactSolverInfo& info, btIDebugDraw* draw) override;

private:
    /// The reach worked out for the step's bodies, else worked out now.
    Reach reach_for(const btRigidBody& body) const;
    /// Fills every joint's rows as Bullet would and picks those that may move a body.
    void fill_rows(btTypedConstraint** constraints, int count, const btContactSolverInfo& info);
    /// Whether every iteration's visit to each joint, for a per-joint solve of old that hinges and
    /// configurable joints lack, would only look up solver entries that are already made.
    bool joint_visits_change_nothing(btTypedConstraint** constraints, int count) const;
    /// Rows kept only because the cheap test could not rule them out are left unsolved.
    void skip_inert_rows(btTypedConstraint** constraints, int count);

    std::vector<Reach> reaches_;  // by solver body
    btAlignedObjectArray<btSolverConstraint> filled_rows_;
    std::vector<btTypedConstraint::btConstraintInfo1> sizes_;
    std::vector<int> kept_;
    std::vector<std::optional<JointRowSubset>> subsets_;
    std::vector<btTypedConstraint*> handed_;
};

}  // namespace engine::physics_detail
