/*
 * Reports count_ rows to Bullet in getInfo1 and copies them out in getInfo2, picking each through
 * kept_; both arrays are borrowed and must outlive the solve.
 */
#include "engine/physics/joint_row_subset.h"

namespace engine::physics_detail {

namespace {

// Copies three scalars only, as btVector3 has a fourth that is not part of the axis.
void copy_axis(const btVector3& from, btScalar* to) {
    for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace

JointRowSubset::JointRowSubset(btTypedConstraint& joint, const btSolverConstraint* rows, const int* kept, int count)
    : btTypedConstraint(joint.getConstraintType(), joint.getRigidBodyA(), joint.getRigidBodyB()),
      rows_(rows),
      kept_(kept),
      count_(count) {
    setOverrideNumSolverIterations(joint.getOverrideNumSolverIterations());
    setBreakingImpulseThreshold(joint.getBreakingImpulseThreshold());
    setEnabled(joint.isEnabled());
}

void JointRowSubset::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = count_;
    info->nub = 0;
}

void JointRowSubset::getInfo2(btConstraintInfo2* info) {
    // Everything a joint's getInfo2 writes; the rest of each row is as Bullet started it, here and there.
    for (int i = 0; i < count_; ++i) {
        const btSolverConstraint& row = rows_[kept_[i]];
        // rowskip is the distance in scalars between Bullet's rows. With kept rows 0 and 2, the
        // second pass reads rows_[2] and writes at rowskip, closing the gap.
        const int at = i * info->rowskip;
        copy_axis(row.m_contactNormal1, info->m_J1linearAxis + at);
        copy_axis(row.m_relpos1CrossNormal, info->m_J1angularAxis + at);
        copy_axis(row.m_contactNormal2, info->m_J2linearAxis + at);
        copy_axis(row.m_relpos2CrossNormal, info->m_J2angularAxis + at);
        // In a row that only getInfo2 has filled, m_rhs still holds the joint's error term.
        info->m_constraintError[at] = row.m_rhs;
        info->cfm[at] = row.m_cfm;
        info->m_lowerLimit[at] = row.m_lowerLimit;
        info->m_upperLimit[at] = row.m_upperLimit;
    }
}

}  // namespace engine::physics_detail
