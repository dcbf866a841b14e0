#include "engine/physics/constraint_solver.h"

namespace engine::physics_detail {

namespace {

bool is_zero(const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }

/// Whether an impulse along the row leaves the body's velocities as they are
/// (the fixed body, or every moving axis of it across the row).
bool unmoved_by(const btSolverBody& body, const btVector3& linear, const btVector3& angular) {
    if (!body.m_originalBody) return true;
    return is_zero(linear * body.internalGetInvMass() * body.m_linearFactor) && is_zero(angular * body.m_angularFactor);
}

}  // namespace

void ConstraintSolver::convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, count, info);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        const bool inert =
            unmoved_by(m_tmpSolverBodyPool[row.m_solverBodyIdA], row.m_contactNormal1, row.m_angularComponentA) &&
            unmoved_by(m_tmpSolverBodyPool[row.m_solverBodyIdB], row.m_contactNormal2, row.m_angularComponentB);
        // The iterations solve a row only while fewer than its own count have run.
        if (inert) row.m_overrideNumSolverIterations = 0;
    }
}

}  // namespace engine::physics_detail
