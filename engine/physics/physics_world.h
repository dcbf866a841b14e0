#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine_module.h"
#include "engine/core/math.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

namespace physics_detail {
struct Access;
class Simulation;
}  // namespace physics_detail

struct PhysicsSettings {
    /// Metres per second squared.
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

/// The rigid-body world, stepped once per fixed engine step. Add it to the
/// engine before creating objects with bodies or colliders; they find it
/// through engine().module<PhysicsWorld>(). After each step it writes the
/// bodies' poses to their objects, then tells behaviours about triggers
/// entered and left and solid contacts begun, on both sides of each pair.
class PhysicsWorld : public EngineModule {
public:
    static constexpr std::uint32_t all_layers = CollisionLayers::all;
    /// Every layer but "Ignore Raycast".
    static constexpr std::uint32_t default_raycast_layers = ~(1u << CollisionLayers::ignore_raycast_layer);

    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;

    Vec3 gravity() const;
    void set_gravity(const Vec3& gravity);

    /// The layer with this name, or -1.
    int layer_from_name(std::string_view name) const { return layers_.from_name(name); }
    const std::string& layer_name(int layer) const { return layers_.name(layer); }
    void set_layer_name(int layer, std::string name) { layers_.set_name(layer, std::move(name)); }
    /// Bit of a named layer for masks; 0 for an unknown name.
    std::uint32_t layer_mask(std::string_view name) const { return CollisionLayers::bit(layer_from_name(name)); }

    /// Stops (or restores) collisions and triggers between two layers, at once.
    void ignore_layer_collision(int a, int b, bool ignore = true);
    bool layer_collision_ignored(int a, int b) const { return layers_.ignored(a, b); }
    /// Stops (or restores) collisions and triggers between two colliders, at once.
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);
    bool collision_ignored(const Collider& a, const Collider& b) const;

    /// Whether queries report triggers when they do not say; false at first.
    bool queries_hit_triggers() const { return queries_hit_triggers_; }
    void set_queries_hit_triggers(bool hit) { queries_hit_triggers_ = hit; }

    /// The closest collider the ray meets within `max_distance`, on a layer in
    /// `layer_mask`. Colliders the ray starts inside are not reported.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      std::uint32_t layer_mask = default_raycast_layers,
                                      QueryTriggers triggers = QueryTriggers::use_global);

    void on_physics_step(double step_seconds) override;
    /// The old scene's bodies and colliders are gone: with none kept, the world starts afresh.
    void on_scene_loading() override;

    const CollisionLayers& layers() const { return layers_; }

private:
    friend struct physics_detail::Access;

    CollisionLayers layers_;
    bool queries_hit_triggers_ = false;
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

}  // namespace engine
