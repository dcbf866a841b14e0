#pragma once

#include <memory>
#include <vector>

#include "bench/physics/bike_course.h"
#include "engine/physics/bullet_world.h"

class btGeneric6DofSpring2Constraint;

namespace bench {

/// The same course in bare Bullet, configured as the engine configures its
/// world: the baseline the engine's per-step cost is measured against.
class BulletCourse {
public:
    explicit BulletCourse(const CourseDef& course);
    ~BulletCourse();
    BulletCourse(const BulletCourse&) = delete;
    BulletCourse& operator=(const BulletCourse&) = delete;

    void step(int index);
    float chassis_x() const;

private:
    engine::physics_detail::BulletWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btScalar> spin_limits_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    btGeneric6DofSpring2Constraint* hips_ = nullptr;
    int chassis_ = 0;
    int rear_wheel_ = 0;
};

}  // namespace bench
