/*
 * Carries out the world's public calls by passing them to one Bullet simulation and converting
 * vectors on the way in and out. The rules on which layers and pairs collide live in the layer
 * table, which the simulation is built with. A rule change goes into the table first, then the
 * simulation refilters what it touches.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/simulation.h"

namespace engine {

namespace {

// Rays longer than this are cut to it, so an "infinite" ray stays finite (metres).
constexpr float longest_ray = 1.0e5f;

}  // namespace

// layers_ is declared before simulation_, so it exists when the simulation is built with it and is
// destroyed after it.
PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : simulation_(std::make_unique<physics_detail::Simulation>(layers_, physics_detail::to_bt(settings.gravity))) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return physics_detail::from_bt(simulation_->bullet().dynamics.getGravity()); }

void PhysicsWorld::set_gravity(const Vec3& gravity) { simulation_->bullet().dynamics.setGravity(physics_detail::to_bt(gravity)); }

void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
    // Validity is tested before the table is read; an unchanged rule returns too, which spares the
    // refiltering.
    if (!CollisionLayers::valid(a) || !CollisionLayers::valid(b) || layers_.ignored(a, b) == ignore) return;
    layers_.ignore(a, b, ignore);
    simulation_->refilter_layers(CollisionLayers::bit(a) | CollisionLayers::bit(b));
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
    if (layers_.pair_ignored(a.serial(), b.serial()) == ignore) return;
    layers_.ignore_pair(a.serial(), b.serial(), ignore);
    simulation_->refilter(a, b);
}

bool PhysicsWorld::collision_ignored(const Collider& a, const Collider& b) const {
    return layers_.pair_ignored(a.serial(), b.serial());
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                std::uint32_t layer_mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated tests so that NaN is turned away too; a zero direction would divide by
    // zero below.
    if (!(length > 0.0f) || !(max_distance > 0.0f)) return std::nullopt;
    const float reach = std::isfinite(max_distance) ? std::fmin(max_distance, longest_ray) : longest_ray;
    const bool hit_triggers =
        triggers == QueryTriggers::collide || (triggers == QueryTriggers::use_global && queries_hit_triggers_);
    // Dividing by the length makes reach a true distance: direction (0, 0, 2) with reach 10 ends
    // 10 units away, not 20.
    const Vec3 end = origin + direction / length * reach;
    return simulation_->raycast(physics_detail::to_bt(origin), physics_detail::to_bt(end), reach, layer_mask,
                                hit_triggers);
}

void PhysicsWorld::on_physics_step(double step_seconds) { simulation_->step(static_cast<float>(step_seconds)); }

void PhysicsWorld::on_scene_loading() { simulation_->start_afresh(); }

}  // namespace engine
