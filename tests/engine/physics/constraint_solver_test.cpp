// The engine's solver leaves out the joint rows no body can feel. Whatever it leaves out, the bodies
// must move exactly as under Bullet's own solver: two bare worlds built alike, one solved each way.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/constraint_solver.h"

namespace {

/// A bike-like rig: a chassis with two hinged wheels (the rear one driven), a
/// sprung rider, and a hinge pendulum hung from the world at a slant. Planar
/// rigs freeze every body to the x-y plane, as the game's bikes are.
class Rig {
public:
    // Takes over the solver. Bodies are added in the order ground, chassis, rear wheel, front
    // wheel, rider, pendulum; the test pairs the two rigs by index and reads the chassis at index
    // 1, so keep that order.
    Rig(std::unique_ptr<btConstraintSolver> solver, bool planar) : solver_(std::move(solver)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Mass 0 makes the ground static, and its top face lies at y = 0.
        add_body(0, new btBoxShape(btVector3(50, 0.5f, 5)), {0, -0.5f, 0}, false);
        btRigidBody& chassis = add_body(10, new btBoxShape(btVector3(1, 0.2f, 0.3f)), {0, 1.2f, 0}, planar);
        btRigidBody& rear = add_body(1, new btSphereShape(0.4f), {-1, 0.5f, 0}, planar);
        btRigidBody& front = add_body(1, new btSphereShape(0.4f), {1, 0.5f, 0}, planar);
        btRigidBody& rider = add_body(3, new btBoxShape(btVector3(0.2f, 0.4f, 0.2f)), {0, 2, 0}, planar);
        btRigidBody& pendulum = add_body(2, new btBoxShape(btVector3(0.1f, 0.5f, 0.1f)), {5, 3, 0}, planar);

        // The pivot lies 0.7 below the chassis centre at height 1.2, which is the wheel's centre
        // at 0.5, so the hinge starts with no error to correct.
        auto* rear_hinge = new btHingeConstraint(chassis, rear, btVector3(-1, -0.7f, 0), btVector3(0, 0, 0),
                                                 btVector3(0, 0, 1), btVector3(0, 0, 1));
        // Aims at a turning speed of 20 rad/s with the impulse per step capped at 5. This drive is
        // what carries the rig the distance checked at the end of the test.
        rear_hinge->enableAngularMotor(true, -20, 5);
        add_joint(rear_hinge);
        add_joint(new btHingeConstraint(chassis, front, btVector3(1, -0.7f, 0), btVector3(0, 0, 0), btVector3(0, 0, 1),
                                        btVector3(0, 0, 1)));
        btTransform seat;
        seat.setIdentity();
        // 0.8 above the chassis centre at 1.2 is the rider's centre at 2, so the spring joint
        // starts at rest length.
        seat.setOrigin(btVector3(0, 0.8f, 0));
        btTransform hips;
        hips.setIdentity();
        auto* spring = new btGeneric6DofSpring2Constraint(chassis, rider, seat, hips);
        // Equal lower and upper limits lock an axis. Here z is locked while x and y have some
        // play; below, only the turn about z is left free, within half a radian.
        spring->setLinearLowerLimit(btVector3(-0.2f, -0.3f, 0));
        spring->setLinearUpperLimit(btVector3(0.2f, 0.3f, 0));
        spring->setAngularLowerLimit(btVector3(0, 0, -0.5f));
        spring->setAngularUpperLimit(btVector3(0, 0, 0.5f));
        // Index 1 is the linear y axis, so the spring works up and down.
        spring->enableSpring(1, true);
        spring->setStiffness(1, 400);
        spring->setDamping(1, 5);
        add_joint(spring);
        // This constructor takes a single body and pins it to the world, here at the pendulum's
        // upper end. The axis must be of unit length, hence normalized.
        auto* swing = new btHingeConstraint(pendulum, btVector3(0, 0.5f, 0), btVector3(0.3f, 0, 1).normalized());
        swing->setLimit(-1, 1);
        add_joint(swing);
        pendulum.setLinearVelocity(btVector3(2, 0, 1));
    }

    // The world holds plain pointers to the joints and bodies, and as members declared after it
    // they are destroyed before it. They must be taken out first, joints before the bodies they
    // link.
    ~Rig() {
        for (auto& joint : joints_) world_.removeConstraint(joint.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    // With 0 substeps Bullet advances by exactly the time given, without saving up or
    // interpolating, so one call is one solve of 0.02 s.
    void step() { world_.stepSimulation(0.02f, 0); }

    const std::vector<std::unique_ptr<btRigidBody>>& bodies() const { return bodies_; }

private:
    btRigidBody& add_body(btScalar mass, btCollisionShape* shape, const btVector3& at, bool planar) {
        shapes_.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        // A static body keeps zero inertia, as Bullet expects for mass 0.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(at);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        // The vector holds pointers, so the returned reference stays valid when later bodies make
        // it grow.
        auto& body = *bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        if (planar && mass > 0) {
            body.setLinearFactor(btVector3(1, 1, 0));
            body.setAngularFactor(btVector3(0, 0, 1));
        }
        // A sleeping body would drop out of the solve, and the comparison would then cover less.
        body.setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(&body);
        return body;
    }

    void add_joint(btTypedConstraint* joint) {
        joints_.emplace_back(joint);
        // The flag turns off collisions between the two bodies that the joint links.
        world_.addConstraint(joint, true);
    }

    // The world is built from pointers to the members above it, so these must be declared before
    // it and outlive it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, solver_.get(), &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

// Compares with no tolerance on purpose. A NaN fails too, even when both sides have it, since it
// equals nothing.
void expect_same(const btVector3& ours, const btVector3& bullets, const char* what, int step) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(ours[axis], bullets[axis]) << what << " at step " << step;
}

class ConstraintSolverTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConstraintSolverTest, BodiesMoveExactlyAsUnderBulletsOwnSolver) {
    const bool planar = GetParam();
    Rig ours(std::make_unique<engine::physics_detail::ConstraintSolver>(), planar);
    Rig bullets(std::make_unique<btSequentialImpulseConstraintSolver>(), planar);
    const btVector3 start = ours.bodies()[1]->getCenterOfMassPosition();
    for (int step = 1; step <= 300; ++step) {
        ours.step();
        bullets.step();
        // Compares at every 30th step, ten times over the run, while both rigs go on stepping in
        // between.
        if (step % 30 != 0) continue;
        for (std::size_t i = 0; i < ours.bodies().size(); ++i) {
            const btRigidBody& a = *ours.bodies()[i];
            const btRigidBody& b = *bullets.bodies()[i];
            expect_same(a.getCenterOfMassPosition(), b.getCenterOfMassPosition(), "position", step);
            for (int row = 0; row < 3; ++row)
                expect_same(a.getWorldTransform().getBasis()[row], b.getWorldTransform().getBasis()[row], "basis", step);
            expect_same(a.getLinearVelocity(), b.getLinearVelocity(), "velocity", step);
            expect_same(a.getAngularVelocity(), b.getAngularVelocity(), "spin", step);
        }
        // Once the rigs have parted, later comparisons would only repeat the failure.
        if (HasFailure()) return;
    }
    EXPECT_GT(ours.bodies()[1]->getCenterOfMassPosition().distance(start), 1.0f) << "the driven rig must get going";
}

INSTANTIATE_TEST_SUITE_P(Rigs, ConstraintSolverTest, ::testing::Values(true, false),
                         [](const auto& param_info) { return param_info.param ? "planar" : "free"; });

}  // namespace
