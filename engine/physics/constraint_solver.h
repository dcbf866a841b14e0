#pragma once

// Private: Bullet's sequential impulse solver, minus the joint rows no body can feel.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

/// Solves as Bullet's own solver does, except that each step it leaves out the
/// joint rows whose impulse moves neither body: a row along a frozen axis (a
/// side-on bike's depth, roll and yaw) changes no velocity, however often it is
/// solved. The rows that remain are solved exactly as before.
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
protected:
    void convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) override;
};

}  // namespace engine::physics_detail
