#pragma once

#include "content/bikes/bike_def.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

/// Where a bike's parts sit at rest in the bike root's frame, the wheels `clearance` above the
/// ground: one layout for the ridden bike and for its drawn models, so the two never drift apart.
struct BikeLayout {
    engine::Vec3 chassis{0.0f};
    engine::Vec3 front_wheel{0.0f};
    engine::Vec3 rear_wheel{0.0f};
    engine::Vec3 front_fork{0.0f};
    engine::Quat front_fork_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 front_fork_size{0.0f};
    engine::Vec3 rear_fork{0.0f};
    engine::Quat rear_fork_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 rear_fork_size{0.0f};
};

BikeLayout bike_layout(const BikeDef& def, float clearance);

/// The materials a bike is drawn in: its own paint and the parts every bike shares.
struct BikeLooks {
    engine::MaterialHandle paint;
    engine::MaterialHandle tyre;
    engine::MaterialHandle metal;
    engine::MaterialHandle seat;
    engine::MaterialHandle frame;
    engine::MaterialHandle chrome;
};

BikeLooks bike_looks(const BikeDef& def);

/// The engine in a tube frame, the tank, the seat on a tail and the exhaust on the camera's side.
void add_chassis_looks(engine::Object& chassis, const BikeLooks& looks);
/// A fat tyre, a chrome rim inside it, spokes and a hub.
void add_wheel_looks(engine::Object& wheel, const WheelDef& def, const BikeLooks& looks);
/// A fork or swing arm of the given size.
void add_fork_looks(engine::Object& fork, const engine::Vec3& size, const BikeLooks& looks);

/// A bike as a model to look at: every part drawn where it sits at rest, standing on y = 0 of
/// `parent`'s frame, with no physics, sound or rider.
engine::Object& build_bike_model(engine::Engine& engine, const BikeDef& def, engine::Object& parent);

}  // namespace content
