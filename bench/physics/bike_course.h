#pragma once

// The benchmark's scene as plain data: a course of static pieces, a jointed
// bike and a rider's ragdoll pinned to it. Both the engine's physics and the
// bare-Bullet baseline build it from here, and both ride it with the same input.

#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace bench {

enum class PartShape { box, sphere, capsule, cylinder };

struct PartDef {
    PartShape shape = PartShape::box;
    /// Box: full size. Sphere: x is the radius. Capsule (along y) and cylinder
    /// (along z): x is the radius, y the full height.
    engine::Vec3 size{1.0f};
    engine::Vec3 position{0.0f};
    /// Turn about z, degrees.
    float angle = 0.0f;
    /// Kilograms; static pieces have none.
    float mass = 0.0f;
    int layer = 0;
    bool trigger = false;
    /// Frozen z position and x and y rotations, as the bike's parts are.
    bool planar = false;
    float max_angular_velocity = 7.0f;
};

enum class JointKind {
    hinge,
    /// The rider's hips: limited x and y, locked z, sprung towards a target.
    hips,
};

struct JointDef {
    JointKind kind = JointKind::hinge;
    int body = 0;
    /// The body it holds to; -1 for the world.
    int connected = -1;
    /// In the body's own frame.
    engine::Vec3 anchor{0.0f};
    /// Hinge limits, degrees; none when min > max.
    float min_angle = 1.0f;
    float max_angle = -1.0f;
};

struct CourseDef {
    std::vector<PartDef> statics;
    std::vector<PartDef> bodies;
    std::vector<JointDef> joints;
    /// Pairs of bodies whose colliders ignore each other.
    std::vector<std::pair<int, int>> ignored_pairs;
    int chassis = 0;
    int rear_wheel = 0;
    int hips_joint = 0;
};

inline constexpr int motorcycle_layer = 8;
inline constexpr int ragdoll_layer = 9;
/// The hips joint's travel (metres) and spring (N/m, N·s/m).
inline constexpr float hips_travel = 0.1f;
inline constexpr float hips_spring = 1500.0f;
inline constexpr float hips_damper = 60.0f;
/// Drag of every body: none linear, light angular (per second).
inline constexpr float angular_drag = 0.05f;
inline constexpr float friction = 0.6f;

CourseDef bike_course();

/// What the rider does at a step.
struct Input {
    bool throttle = false;
    /// Angular impulse on the rear wheel about -z, N·m·s.
    float throttle_impulse = 0.0f;
    /// Torque on the chassis about z, N·m.
    float lean_torque = 0.0f;
    engine::Vec3 hips_target{0.0f};
};

Input input_at(int step);

}  // namespace bench
