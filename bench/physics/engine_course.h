#pragma once

#include <vector>

#include "bench/physics/bike_course.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace bench {

/// The course built through the engine's physics, as the game builds its scenes.
class EngineCourse {
public:
    explicit EngineCourse(const CourseDef& course);

    /// Applies the step's input, then one physics step of the world.
    void step(int index);
    float chassis_x() const { return bodies_[static_cast<std::size_t>(chassis_)]->position().x; }

private:
    engine::Engine engine_;
    engine::PhysicsWorld& physics_;
    std::vector<engine::RigidBody*> bodies_;
    int chassis_ = 0;
    int rear_wheel_ = 0;
    engine::ConfigurableJoint* hips_ = nullptr;
};

}  // namespace bench
