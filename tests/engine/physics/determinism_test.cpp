#include <array>
#include <cstring>

#include "physics_fixture.h"

namespace engine {
namespace {

/// Rides a two-wheeler up and down a ramp: throttle and lean chosen from the
/// engine's seeded random numbers every step, and a ground probe every step.
class RandomRider : public Behaviour {
public:
    RandomRider(RigidBody& chassis, RigidBody& rear) : chassis_(chassis), rear_(rear) {}

    void on_physics_step() override {
        const float dt = static_cast<float>(engine().clock().delta_time());
        Random& random = engine().random();
        if (random.value() < 0.7f) rear_->add_torque({0.0f, 0.0f, -120.0f * dt}, ForceMode::impulse);
        rear_->set_freeze_rotation(random.value() < 0.05f);
        chassis_->add_torque({0.0f, 0.0f, random.range(-1.0f, 1.0f) * 2000.0f * dt});
        auto* physics = engine().module<PhysicsWorld>();
        grounded_ = physics->raycast(rear_->position(), -chassis_->object().transform().up(), 0.4f).has_value();
    }

private:
    Ref<RigidBody> chassis_;
    Ref<RigidBody> rear_;
    bool grounded_ = false;
};

/// The course and the bike, built the same way in every engine.
std::vector<RigidBody*> build_ride(Engine& engine) {
    World& world = engine.world();
    PhysicsWorld& physics = *engine.module<PhysicsWorld>();
    const int bike_layer = physics.layer_from_name("Motorcycle");
    const auto planar = RigidBodyConstraints::freeze_position_z | RigidBodyConstraints::freeze_rotation_x |
                        RigidBodyConstraints::freeze_rotation_y;

    Object& course = world.create("course");
    for (int i = 0; i < 6; ++i) {
        Object& piece = world.create("ground", &course);
        piece.transform().set_position({static_cast<float>(i) * 10.0f, -0.5f, 0.0f});
        piece.add_component<BoxCollider>().set_size({10.0f, 1.0f, 4.0f});
    }
    Object& ramp = world.create("ramp", &course);
    ramp.transform().set_position({18.0f, 0.0f, 0.0f});
    ramp.transform().set_euler_angles({0.0f, 0.0f, 15.0f});
    ramp.add_component<BoxCollider>().set_size({6.0f, 1.0f, 4.0f});
    Object& checkpoint = world.create("checkpoint", &course);
    checkpoint.transform().set_position({30.0f, 1.0f, 0.0f});
    auto& trigger = checkpoint.add_component<BoxCollider>();
    trigger.set_size({1.0f, 2.0f, 4.0f});
    trigger.set_trigger(true);

    Object& bike = world.create("bike");
    bike.transform().set_position({2.0f, 0.0f, 0.0f});
    auto part = [&](const char* name, const Vec3& at, float mass) -> RigidBody& {
        Object& object = world.create(name, &bike);
        object.set_layer(bike_layer);
        object.transform().set_local_position(at);
        RigidBody& rigid = object.add_component<RigidBody>();
        rigid.set_mass(mass);
        rigid.set_constraints(planar);
        return rigid;
    };
    RigidBody& chassis = part("chassis", {0.0f, 1.0f, 0.0f}, 20.0f);
    chassis.object().add_component<BoxCollider>().set_size({1.6f, 0.4f, 0.4f});
    std::vector<RigidBody*> bodies{&chassis};
    for (const float x : {0.75f, -0.75f}) {
        RigidBody& wheel = part(x > 0 ? "front" : "rear", {x, 0.36f, 0.0f}, 2.0f);
        auto& tyre = wheel.object().add_component<CylinderCollider>();
        tyre.set_radius(0.35f);
        tyre.set_height(0.2f);
        wheel.set_max_angular_velocity(120.0f);
        physics.ignore_collision(tyre, *chassis.object().get_component<Collider>());
        auto& hinge = wheel.object().add_component<HingeJoint>();
        hinge.set_axis({0.0f, 0.0f, 1.0f});
        hinge.set_connected_body(&chassis);
        bodies.push_back(&wheel);
    }
    bike.add_component<RandomRider>(chassis, *bodies.back());
    return bodies;
}

/// A heap of balls dropped in a column from `base`, each touching the ones around it.
std::vector<RigidBody*> drop_balls(Engine& engine, const Vec2& base, int count) {
    std::vector<RigidBody*> balls;
    for (int b = 0; b < count; ++b) {
        Object& ball = engine.world().create("ball " + std::to_string(b));
        ball.transform().set_position({base.x + 0.3f * static_cast<float>(b % 3), base.y + 0.7f * static_cast<float>(b), 0.0f});
        RigidBody& rigid = ball.add_component<RigidBody>();
        rigid.set_mass(1.0f);
        ball.add_component<SphereCollider>().set_radius(0.4f);
        balls.push_back(&rigid);
    }
    return balls;
}

std::array<float, 13> snapshot(const RigidBody& body) {
    const Vec3 p = body.position();
    const Quat q = body.rotation();
    const Vec3 v = body.velocity();
    const Vec3 w = body.angular_velocity();
    return {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z};
}

/// Compares two rides body by body for `steps` steps; the first engine's bike must get somewhere.
void expect_same_ride(std::array<Engine*, 2> engines, std::array<std::vector<RigidBody*>, 2> bodies, int steps) {
    ASSERT_EQ(bodies[0].size(), bodies[1].size());
    float furthest = 0.0f;
    for (int step = 1; step <= steps; ++step) {
        for (Engine* engine : engines) engine->step_frame(Clock::fixed_step);
        for (std::size_t b = 0; b < bodies[0].size(); ++b) {
            const auto first = snapshot(*bodies[0][b]);
            const auto second = snapshot(*bodies[1][b]);
            ASSERT_EQ(std::memcmp(first.data(), second.data(), sizeof(first)), 0)
                << "body " << bodies[0][b]->object().name() << " differs after step " << step;
        }
        furthest = std::max(furthest, bodies[0][0]->position().x);
    }
    EXPECT_GT(furthest, 10.0f) << "the bike must have ridden, or the comparison proves little";
}

TEST(Determinism, TwoFreshWorldsRideTheSameRideBitForBitFor3000Steps) {
    std::array<Engine, 2> engines;
    std::array<std::vector<RigidBody*>, 2> bodies;
    for (int i = 0; i < 2; ++i) {
        engines[i].add_module(std::make_unique<PhysicsWorld>());
        bodies[i] = build_ride(engines[i]);
    }
    expect_same_ride({&engines[0], &engines[1]}, bodies, 3000);
}

TEST(Determinism, ASceneRidesTheSameWhateverScenesCameBeforeIt) {
    // One engine rides a busier scene for a while and loads the ride from it; the other starts with
    // the ride. Bullet's broadphase orders its pairs by all it has seen, so this holds only if a
    // scene starts with Bullet's objects made anew. Each warm-up length here leaves a history that
    // would change the ride.
    for (const int warm_up_steps : {2, 3, 10, 100}) {
        SCOPED_TRACE("after a warm-up of " + std::to_string(warm_up_steps) + " steps");
        std::array<Engine, 2> engines;
        std::array<std::vector<RigidBody*>, 2> bodies;
        for (int i = 0; i < 2; ++i) {
            Engine& engine = engines[i];
            engine.add_module(std::make_unique<PhysicsWorld>());
            engine.scenes().add("warm-up", 0, [](Engine& e) {
                build_ride(e);
                drop_balls(e, {3.0f, 4.0f}, 20);
            });
            engine.scenes().add("ride", 1, [&bodies, i](Engine& e) {
                e.random().seed(7);  // the rider's draws start over too
                bodies[i] = build_ride(e);
                const std::vector<RigidBody*> balls = drop_balls(e, {12.0f, 1.0f}, 12);
                bodies[i].insert(bodies[i].end(), balls.begin(), balls.end());
            });
        }
        engines[0].start_scene("warm-up");
        for (int step = 0; step < warm_up_steps; ++step) engines[0].step_frame(Clock::fixed_step);
        for (Engine& engine : engines) engine.start_scene("ride");
        expect_same_ride({&engines[0], &engines[1]}, bodies, 1000);
    }
}

}  // namespace
}  // namespace engine
