#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine::testing {

/// Writes each contact event its object receives as "<own>:<event>:<other>",
/// and runs an optional action from inside the callback.
class EventLog : public Behaviour {
public:
    explicit EventLog(std::vector<std::string>& lines) : lines_(lines) {}

    std::function<void(Collider&)> on_enter;
    std::function<void(const Collision&)> on_collision;
    Collision last_collision;

    void on_trigger_enter(Collider& other) override {
        note("enter", other);
        if (on_enter) on_enter(other);
    }
    void on_trigger_exit(Collider& other) override { note("exit", other); }
    void on_collision_enter(const Collision& collision) override {
        last_collision = collision;
        note("hit", *collision.collider);
        if (on_collision) on_collision(collision);
    }

private:
    void note(const char* event, Collider& other) {
        lines_.push_back(object().name() + ":" + event + ":" + other.object().name());
    }

    std::vector<std::string>& lines_;
};

/// An engine with a physics world, stepped one fixed physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> events;  // before the engine: its shutdown may still reach the logs
    Engine engine;
    PhysicsWorld& physics = engine.add_module(std::make_unique<PhysicsWorld>());

    World& world() { return engine.world(); }

    /// Runs `steps` frames of exactly one physics step each.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.step_frame(Clock::fixed_step);
    }

    /// A static box whose top face is at `top`, centred on x = z = 0 unless moved.
    Object& ground(float top = 0.0f, const std::string& name = "ground", Object* parent = nullptr) {
        Object& object = world().create(name, parent);
        object.transform().set_position({0.0f, top - 0.5f, 0.0f});
        object.add_component<BoxCollider>().set_size({40.0f, 1.0f, 40.0f});
        return object;
    }

    Object& ball(const Vec3& position, const std::string& name = "ball", float radius = 0.5f, float mass = 1.0f) {
        Object& object = world().create(name);
        object.transform().set_position(position);
        object.add_component<RigidBody>().set_mass(mass);
        object.add_component<SphereCollider>().set_radius(radius);
        return object;
    }

    Object& trigger_box(const Vec3& position, const Vec3& size, const std::string& name = "trigger") {
        Object& object = world().create(name);
        object.transform().set_position(position);
        auto& box = object.add_component<BoxCollider>();
        box.set_size(size);
        box.set_trigger(true);
        return object;
    }

    EventLog& log(Object& object) { return object.add_component<EventLog>(events); }

    static RigidBody& body(Object& object) { return *object.get_component<RigidBody>(); }
    int layer(const char* name) const { return physics.layer_from_name(name); }
};

}  // namespace engine::testing
