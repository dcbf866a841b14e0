#pragma once

#include "content/bikes/bike_def.h"
#include "engine/physics/physics.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// The joints that hold the rider on the bike; a crash removes them.
struct RiderJoints {
    engine::HingeJoint* left_hand = nullptr;
    engine::HingeJoint* right_hand = nullptr;
    engine::HingeJoint* left_foot = nullptr;
    engine::HingeJoint* right_foot = nullptr;
    engine::ConfigurableJoint* hips = nullptr;
};

/// Builds the jointed rider as the root's child "Rider": hips on a sprung
/// joint over the seat, hands pinned to the bars and feet to the pegs, with
/// the body trigger over torso and head.
RiderJoints build_rider(engine::Engine& engine, engine::Object& root, const BikeDef& def, engine::RigidBody& chassis);

}  // namespace content
