/*
 * Lays out a riding course, a five-part bike and a ragdoll rider as lists of values, and scripts
 * the rider's input; nothing is simulated here. Bodies and joints refer to each other by index
 * into the course's lists, so a part has to be appended before a joint can name it, and removing
 * or reordering entries would silently rewire the rest. The scripted input depends on the step
 * number alone, so equal steps give equal input however often a run is repeated.
 */
#include "bench/physics/bike_course.h"

#include <cmath>

namespace bench {

namespace {

// 96 ground slabs of 4 m with a ramp every 12 m, and four checkpoint
// triggers: 104 static pieces along 384 m of course.
void add_course(CourseDef& course) {
    // Slab tops lie at y = 0, from x = -6 to 378. Ramps follow at i = 2, 5, ... 95, the first at x
    // = 8: sunk to half their height and tilted 8 degrees, each climbs from about 0.09 m to 0.5 m
    // in the riding direction, then drops off.
    for (int i = 0; i < 96; ++i) {
        course.statics.push_back({.size = {4.0f, 1.0f, 4.0f}, .position = {-4.0f + 4.0f * static_cast<float>(i), -0.5f, 0.0f}});
        if (i % 3 == 2) {
            course.statics.push_back(
                {.size = {3.0f, 0.6f, 4.0f}, .position = {4.0f * static_cast<float>(i), 0.0f, 0.0f}, .angle = 8.0f});
        }
    }
    for (int i = 1; i <= 4; ++i) {
        course.statics.push_back(
            {.size = {1.0f, 3.0f, 4.0f}, .position = {80.0f * static_cast<float>(i), 1.5f, 0.0f}, .trigger = true});
    }
}

int add_bike_part(CourseDef& course, PartShape shape, engine::Vec3 size, engine::Vec3 position, float mass) {
    course.bodies.push_back({.shape = shape, .size = size, .position = position, .mass = mass,
                             .layer = motorcycle_layer, .planar = true});
    // An index stays valid when a later push_back moves the vector's storage; a reference would
    // not.
    return static_cast<int>(course.bodies.size()) - 1;
}

// Not planar, unlike the bike's parts, as the limbs sit off the centre line in z.
int add_rider_part(CourseDef& course, PartShape shape, engine::Vec3 size, engine::Vec3 position, float mass) {
    course.bodies.push_back({.shape = shape, .size = size, .position = position, .mass = mass, .layer = ragdoll_layer});
    return static_cast<int>(course.bodies.size()) - 1;
}

// The default limits have min above max, which leaves the hinge free, as the wheels and the hand
// and foot pins need.
void hinge(CourseDef& course, int body, int connected, engine::Vec3 anchor, float min_angle = 1.0f,
           float max_angle = -1.0f) {
    course.joints.push_back({.body = body, .connected = connected, .anchor = anchor, .min_angle = min_angle,
                             .max_angle = max_angle});
}

}  // namespace

CourseDef bike_course() {
    CourseDef course;
    add_course(course);

    // The bike, 2 m along the course.
    course.chassis = add_bike_part(course, PartShape::box, {1.4f, 0.35f, 0.3f}, {2.0f, 1.0f, 0.0f}, 30.0f);
    const int rear_fork = add_bike_part(course, PartShape::box, {0.6f, 0.08f, 0.1f}, {1.55f, 0.7f, 0.0f}, 3.0f);
    const int front_fork = add_bike_part(course, PartShape::box, {0.08f, 0.6f, 0.1f}, {2.6f, 0.75f, 0.0f}, 3.0f);
    course.rear_wheel = add_bike_part(course, PartShape::cylinder, {0.35f, 0.15f, 0.0f}, {1.25f, 0.35f, 0.0f}, 4.0f);
    const int front_wheel = add_bike_part(course, PartShape::cylinder, {0.35f, 0.15f, 0.0f}, {2.75f, 0.35f, 0.0f}, 4.0f);
    for (const int wheel : {course.rear_wheel, front_wheel}) {
        // At a radius of 0.35 m the default cap of 7 rad/s would hold a rolling wheel to about 2.5
        // m/s; 120 allows 42 m/s.
        course.bodies[wheel].max_angular_velocity = 120.0f;
        course.ignored_pairs.emplace_back(wheel, course.chassis);
    }
    // The pivot is 0.6 m ahead of the wheel's centre, so 10 degrees either way gives the wheel
    // about 0.1 m of vertical travel.
    hinge(course, rear_fork, course.chassis, {0.3f, 0.0f, 0.0f}, -10.0f, 10.0f);
    hinge(course, front_fork, course.chassis, {0.0f, 0.3f, 0.0f}, -5.0f, 5.0f);
    hinge(course, course.rear_wheel, rear_fork, {0.0f, 0.0f, 0.0f});
    hinge(course, front_wheel, front_fork, {0.0f, 0.0f, 0.0f});

    // The rider: eleven parts, ten joints between them and five pins to the bike.
    const int pelvis = add_rider_part(course, PartShape::box, {0.3f, 0.2f, 0.3f}, {1.85f, 1.35f, 0.0f}, 8.0f);
    const int torso = add_rider_part(course, PartShape::box, {0.3f, 0.5f, 0.3f}, {1.95f, 1.7f, 0.0f}, 15.0f);
    const int head = add_rider_part(course, PartShape::sphere, {0.12f, 0.0f, 0.0f}, {2.0f, 2.1f, 0.0f}, 4.0f);
    // Anchors meet where parts touch: 1.7 - 0.25 = 1.45 is also the top of the pelvis, 1.35 + 0.1.
    hinge(course, torso, pelvis, {0.0f, -0.25f, 0.0f}, -30.0f, 30.0f);
    hinge(course, head, torso, {0.0f, -0.12f, 0.0f}, -20.0f, 20.0f);
    for (const float side : {-0.2f, 0.2f}) {
        const int upper_arm = add_rider_part(course, PartShape::capsule, {0.05f, 0.3f, 0.0f}, {2.15f, 1.75f, side}, 2.0f);
        const int lower_arm = add_rider_part(course, PartShape::capsule, {0.045f, 0.3f, 0.0f}, {2.35f, 1.45f, side}, 1.5f);
        hinge(course, upper_arm, torso, {0.0f, 0.15f, 0.0f}, -60.0f, 60.0f);
        hinge(course, lower_arm, upper_arm, {0.0f, 0.15f, 0.0f}, 0.0f, 120.0f);
        hinge(course, lower_arm, course.chassis, {0.0f, -0.15f, 0.0f});
    }
    for (const float side : {-0.12f, 0.12f}) {
        const int upper_leg = add_rider_part(course, PartShape::capsule, {0.07f, 0.45f, 0.0f}, {2.05f, 1.25f, side}, 5.0f);
        const int lower_leg = add_rider_part(course, PartShape::capsule, {0.06f, 0.45f, 0.0f}, {2.2f, 0.9f, side}, 3.5f);
        hinge(course, upper_leg, pelvis, {0.0f, 0.22f, 0.0f}, -60.0f, 60.0f);
        hinge(course, lower_leg, upper_leg, {0.0f, 0.22f, 0.0f}, -120.0f, 0.0f);
        hinge(course, lower_leg, course.chassis, {0.0f, -0.22f, 0.0f});
    }
    course.joints.push_back({.kind = JointKind::hips, .body = pelvis, .connected = course.chassis});
    course.hips_joint = static_cast<int>(course.joints.size()) - 1;
    return course;
}

Input input_at(int step) {
    const float t = static_cast<float>(step) * 0.02f;
    Input input;
    // Throttle one step in four: about walking pace up and over the ramps.
    input.throttle = step % 4 == 0;
    // Set on every step; the throttle flag says whether it applies. 2.4 N·m·s on one step in four
    // averages 30 N·m.
    input.throttle_impulse = 120.0f * 0.02f;
    input.lean_torque = 150.0f * std::sin(t * 1.3f);
    // Both swings stay inside hips_travel (0.1 m).
    input.hips_target = {0.06f * std::sin(t * 0.9f), 0.02f * std::sin(t * 2.1f), 0.0f};
    return input;
}

}  // namespace bench
