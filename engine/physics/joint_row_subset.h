#pragma once

// Private: a joint's rows, less some, as Bullet's solver is to see them.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

/// Stands in for a joint in Bullet's solver for one step. The joint's rows
/// were filled beforehand (by its own getInfo2, from the same start values
/// Bullet gives); this hands Bullet the chosen ones, in their order, bit for
/// bit, so Bullet sets up and solves those rows exactly as the joint's own,
/// and never the rest. Same bodies, iteration count, breaking threshold and
/// enabled flag as the joint.
class JointRowSubset final : public btTypedConstraint {
public:
    /// `rows`: the joint's filled rows; `kept`: the indices of those to hand on.
    JointRowSubset(btTypedConstraint& joint, const btSolverConstraint* rows, const int* kept, int count);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    const btSolverConstraint* rows_;
    const int* kept_;
    int count_;
};

}  // namespace engine::physics_detail
