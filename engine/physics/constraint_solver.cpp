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

/// Below this, every product Bullet forms from a row and a body stays finite.
bool tame(btScalar x) { return btFabs(x) < btScalar(1e15); }

ConstraintSolver::Reach reach_of(const btRigidBody& body) {
    ConstraintSolver::Reach reach;
    const btScalar inverse_mass = body.getInvMass();
    const btVector3& linear_factor = body.getLinearFactor();
    const btVector3& angular_factor = body.getAngularFactor();
    const btMatrix3x3& inverse_inertia = body.getInvInertiaTensorWorld();
    btScalar size = btFabs(inverse_mass);
    for (int axis = 0; axis < 3; ++axis) {
        size += btFabs(linear_factor[axis]) + btFabs(angular_factor[axis]);
        reach.linear[axis] = inverse_mass != 0 && linear_factor[axis] != 0 ? 1 : 0;
        bool turned = false;
        for (int row = 0; row < 3; ++row) {
            size += btFabs(inverse_inertia[row][axis]);
            turned = turned || (angular_factor[row] != 0 && inverse_inertia[row][axis] != 0);
        }
        reach.angular[axis] = turned ? 1 : 0;
    }
    reach.tame = tame(size);
    return reach;
}

/// How much of a row reaches the body: zero when every product that could
/// reach it has a zero factor (and NaN for a row holding an infinity or NaN).
btScalar leak_into(const ConstraintSolver::Reach& reach, const btVector3& linear, const btVector3& angular) {
    btScalar leak = 0;
    for (int axis = 0; axis < 3; ++axis)
        leak += btFabs(linear[axis]) * reach.linear[axis] + btFabs(angular[axis]) * reach.angular[axis];
    return leak;
}

/// Whether no product Bullet forms from the row's values can overflow.
bool tame_row(const btVector3& linear, const btVector3& angular) {
    btScalar size = 0;
    for (int axis = 0; axis < 3; ++axis) size += btFabs(linear[axis]) + btFabs(angular[axis]);
    return tame(size);
}

/// Whether Bullet's terms for the row come out exactly zero for both bodies
/// whatever the order of its sums (so `unmoved_by` will hold for both): no
/// leak into either, and nothing large enough to make an infinity.
bool surely_inert(const ConstraintSolver::Reach& reach_a, const ConstraintSolver::Reach& reach_b,
                  const btSolverConstraint& row) {
    return leak_into(reach_a, row.m_contactNormal1, row.m_relpos1CrossNormal) == 0 &&
           leak_into(reach_b, row.m_contactNormal2, row.m_relpos2CrossNormal) == 0 && reach_a.tame && reach_b.tame &&
           tame_row(row.m_contactNormal1, row.m_relpos1CrossNormal) &&
           tame_row(row.m_contactNormal2, row.m_relpos2CrossNormal);
}

/// Bullet's start values for what a joint's getInfo2 writes, before the joint fills its rows.
void clear_rows(btSolverConstraint* rows, int count, const btContactSolverInfo& info) {
    for (int i = 0; i < count; ++i) {
        btSolverConstraint& row = rows[i];
        row.m_contactNormal1.setZero();
        row.m_relpos1CrossNormal.setZero();
        row.m_contactNormal2.setZero();
        row.m_relpos2CrossNormal.setZero();
        row.m_rhs = 0;
        row.m_cfm = 0;
        row.m_lowerLimit = -SIMD_INFINITY;
        row.m_upperLimit = SIMD_INFINITY;
    }
    if (count > 0) rows[0].m_cfm = info.m_globalCfm;
}

/// The joint fills its rows from the same settings Bullet passes it.
void fill_joint_rows(btTypedConstraint& joint, btSolverConstraint* rows, const btContactSolverInfo& info) {
    btTypedConstraint::btConstraintInfo2 info2;
    info2.fps = 1.f / info.m_timeStep;
    info2.erp = info.m_erp;
    info2.m_J1linearAxis = rows->m_contactNormal1;
    info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
    info2.m_J2linearAxis = rows->m_contactNormal2;
    info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
    info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    info2.m_constraintError = &rows->m_rhs;
    info2.m_damping = info.m_damping;
    info2.cfm = &rows->m_cfm;
    info2.m_lowerLimit = &rows->m_lowerLimit;
    info2.m_upperLimit = &rows->m_upperLimit;
    info2.m_numIterations = info.m_numIterations;
    joint.getInfo2(&info2);
}

}  // namespace

void ConstraintSolver::convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertBodies(bodies, count, info);
    reaches_.resize(m_tmpSolverBodyPool.size());
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
        const btRigidBody* body = m_tmpSolverBodyPool[i].m_originalBody;
        reaches_[i] = body ? reach_of(*body) : Reach{};
    }
}

ConstraintSolver::Reach ConstraintSolver::reach_for(const btRigidBody& body) const {
    const int id = body.getCompanionId();
    if (id >= 0 && id < static_cast<int>(reaches_.size()) && m_tmpSolverBodyPool[id].m_originalBody == &body)
        return reaches_[id];
    return reach_of(body);
}

void ConstraintSolver::convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) {
    fill_rows(constraints, count, info);
    btSequentialImpulseConstraintSolver::convertJoints(handed_.data(), count, info);
    skip_inert_rows(constraints, count);
}

void ConstraintSolver::fill_rows(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) {
    // The joints hear the same calls in the same order as from Bullet's own pass: every Jacobian
    // and impulse first, then every row count, then each joint's rows.
    for (int i = 0; i < count; ++i) {
        constraints[i]->buildJacobian();
        constraints[i]->internalSetAppliedImpulse(0);
    }
    sizes_.resize(count);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        btTypedConstraint::btConstraintInfo1& size = sizes_[i];
        if (btJointFeedback* feedback = constraints[i]->getJointFeedback()) {
            feedback->m_appliedForceBodyA.setZero();
            feedback->m_appliedTorqueBodyA.setZero();
            feedback->m_appliedForceBodyB.setZero();
            feedback->m_appliedTorqueBodyB.setZero();
        }
        if (constraints[i]->isEnabled()) {
            constraints[i]->getInfo1(&size);
        } else {
            size.m_numConstraintRows = 0;
            size.nub = 0;
        }
        total += size.m_numConstraintRows;
    }
    filled_rows_.resizeNoInitialize(total);
    kept_.resize(total);
    subsets_.resize(count);
    handed_.resize(count);
    int first = 0;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        btTypedConstraint& joint = *constraints[i];
        const int rows = sizes_[i].m_numConstraintRows;
        btSolverConstraint* filled = rows > 0 ? &filled_rows_[first] : nullptr;
        const int from = kept;
        if (rows > 0) {
            clear_rows(filled, rows, info);
            fill_joint_rows(joint, filled, info);
            const Reach reach_a = reach_for(joint.getRigidBodyA());
            const Reach reach_b = reach_for(joint.getRigidBodyB());
            for (int row = 0; row < rows; ++row) {
                if (!surely_inert(reach_a, reach_b, filled[row])) kept_[kept++] = row;
            }
            // A joint that can move nothing at all keeps every row: Bullet sees it as ever.
            if (kept == from) {
                for (int row = 0; row < rows; ++row) kept_[kept++] = row;
            }
        }
        subsets_[i].emplace(joint, filled, kept_.data() + from, kept - from);
        handed_[i] = &*subsets_[i];
        first += rows;
    }
}

void ConstraintSolver::skip_inert_rows(btTypedConstraint** constraints, int count) {
    int at = 0;
    for (int i = 0; i < count; ++i) {
        btTypedConstraint::btConstraintInfo1 size;
        handed_[i]->getInfo1(&size);
        for (int row = 0; row < size.m_numConstraintRows; ++row, ++at) {
            btSolverConstraint& r = m_tmpSolverNonContactConstraintPool[at];
            // Bullet's finishing pass hands each row's impulse to the joint itself.
            r.m_originalContactPoint = constraints[i];
            const bool inert = unmoved_by(m_tmpSolverBodyPool[r.m_solverBodyIdA], r.m_contactNormal1, r.m_angularComponentA) &&
                               unmoved_by(m_tmpSolverBodyPool[r.m_solverBodyIdB], r.m_contactNormal2, r.m_angularComponentB);
            // The iterations solve a row only while fewer than its own count have run.
            if (inert) r.m_overrideNumSolverIterations = 0;
        }
    }
}

btScalar ConstraintSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int body_count,
                                                             btPersistentManifold** manifolds, int manifold_count,
                                                             btTypedConstraint** constraints, int count,
                                                             const btContactSolverInfo& info, btIDebugDraw* draw) {
    // The joints' rows are in the pool already; the joints themselves are only wanted for those visits.
    const bool skip_visits = joint_visits_change_nothing(constraints, count);
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, body_count, manifolds, manifold_count, skip_visits ? nullptr : constraints, skip_visits ? 0 : count, info,
        draw);
}

bool ConstraintSolver::joint_visits_change_nothing(btTypedConstraint** constraints, int count) const {
    // A visit looks up both bodies' solver entries, which makes one for a body not met yet.
    const auto has_entry = [this](const btRigidBody& body) {
        if (body.getCompanionId() >= 0) return true;
        const bool own_entry = body.getInvMass() != 0 || body.isKinematicObject();
        return !own_entry && m_fixedBodyId >= 0;
    };
    for (int i = 0; i < count; ++i) {
        const btTypedConstraint& joint = *constraints[i];
        const int type = joint.getConstraintType();
        if (type != HINGE_CONSTRAINT_TYPE && type != D6_SPRING_2_CONSTRAINT_TYPE) return false;
        if (joint.isEnabled() && !(has_entry(joint.getRigidBodyA()) && has_entry(joint.getRigidBodyB()))) return false;
    }
    return true;
}

}  // namespace engine::physics_detail
