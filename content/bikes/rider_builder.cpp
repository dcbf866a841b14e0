#include "content/bikes/rider_builder.h"

#include <vector>

#include "content/bikes/part_builder.h"
#include "engine/core/engine.h"
#include "engine/render/procedural_mesh.h"
#include "game/bike/body_trigger.h"

namespace content {

namespace {

using engine::Vec3;

// Where the rider's joints sit on a bike whose seat is at the chassis top, root frame, metres.
// The rider leans forward over the tank with bent arms and knees.
struct Pose {
    Vec3 hip{-0.16f, 1.10f, 0.0f};
    Vec3 shoulder{0.12f, 1.58f, 0.0f};
    Vec3 head{0.24f, 1.80f, 0.0f};
    Vec3 elbow{0.30f, 1.32f, 0.0f};
    Vec3 bar{0.50f, 1.24f, 0.0f};
    Vec3 knee{0.20f, 0.98f, 0.0f};
    Vec3 peg{-0.02f, 0.56f, 0.0f};
    float shoulder_width = 0.19f;  // half, metres
    float hip_width = 0.15f;       // half, metres
};

// Sides round a limb: under ten pixels thick in the ride, 16 sides stray from a circle by a tenth of a
// pixel, and more would only put more triangles through the rasteriser.
constexpr int limb_sides = 16;

// Shares of the rider's mass, from a typical adult's body segments (they add up to 1).
constexpr float hips_share = 0.18f, torso_share = 0.31f, head_share = 0.08f;
constexpr float upper_arm_share = 0.03f, forearm_share = 0.025f, thigh_share = 0.09f, shin_share = 0.065f;

class RiderBuilder {
public:
    RiderBuilder(engine::Engine& engine, engine::Object& root, const BikeDef& def, engine::RigidBody& chassis)
        : engine_(engine), def_(def), chassis_(chassis), rider_(engine.world().create("Rider", &root)) {
        near_trigger_ = physics().layer_from_name("IgnoreTriggerCollider");
        ragdoll_ = physics().layer_from_name("Ragdoll");
        rider_.set_layer(ragdoll_);
        const Vec3 lift(0.0f, def.chassis_centre.y - 0.8f, 0.0f);
        for (Vec3* point : {&pose_.hip, &pose_.shoulder, &pose_.head, &pose_.elbow, &pose_.bar, &pose_.knee, &pose_.peg}) {
            *point += lift;
        }
    }

    RiderJoints build() {
        RiderJoints joints;
        engine::RigidBody& hips = limb("Hips", pose_.hip + Vec3(0, 0.02f, 0), pose_.hip + Vec3(0.05f, 0.14f, 0), 0.14f,
                                       hips_share, trousers_);
        joints.hips = &hold_hips(hips);
        engine::RigidBody& torso =
            limb("Torso", pose_.hip + Vec3(0.03f, 0.1f, 0), pose_.shoulder, 0.15f, torso_share, jersey_);
        // A pale stripe down the jersey's back.
        add_look(torso.object(), engine::box_mesh(Vec3(0.04f, 0.4f, 0.31f)), stripe_, Vec3(-0.13f, 0.0f, 0.0f));
        hinge(torso, hips, pose_.hip + Vec3(0.03f, 0.1f, 0), -25.0f, 35.0f);
        engine::RigidBody& head = ball("Head", pose_.head, 0.13f, head_share);
        dress_head(head);
        hinge(head, torso, pose_.shoulder + Vec3(0.03f, 0.05f, 0), -30.0f, 30.0f);
        engine::Collider& trigger = add_trigger(torso);

        for (const float side : {1.0f, -1.0f}) {
            const Vec3 z(0.0f, 0.0f, side * pose_.shoulder_width);
            const Vec3 leg_z(0.0f, 0.0f, side * pose_.hip_width);
            const char* upper = side > 0 ? "LeftUpperArm" : "RightUpperArm";
            const char* fore = side > 0 ? "LeftHand" : "RightHand";
            const char* thigh_name = side > 0 ? "LeftThigh" : "RightThigh";
            const char* shin_name = side > 0 ? "LeftFoot" : "RightFoot";
            engine::RigidBody& upper_arm = limb(upper, pose_.shoulder + z, pose_.elbow + z, 0.055f, upper_arm_share, jersey_);
            hinge(upper_arm, torso, pose_.shoulder + z, -80.0f, 80.0f);
            engine::RigidBody& forearm = limb(fore, pose_.elbow + z, pose_.bar + z, 0.05f, forearm_share, jersey_);
            at_end(forearm, pose_.elbow + z, pose_.bar + z, engine::sphere_mesh(0.06f, 12, 8), gear_);
            hinge(forearm, upper_arm, pose_.elbow + z, -100.0f, 100.0f);
            engine::HingeJoint& hand = hinge(forearm, chassis_, pose_.bar + z);
            engine::RigidBody& thigh = limb(thigh_name, pose_.hip + leg_z, pose_.knee + leg_z, 0.075f, thigh_share, trousers_);
            hinge(thigh, hips, pose_.hip + leg_z, -70.0f, 70.0f);
            engine::RigidBody& shin = limb(shin_name, pose_.knee + leg_z, pose_.peg + leg_z, 0.06f, shin_share, trousers_);
            // A boot: its upper round the shin's end and the toe forward.
            at_end(shin, pose_.knee + leg_z, pose_.peg + leg_z, engine::box_mesh(Vec3(0.14f, 0.2f, 0.12f)), gear_,
                   Vec3(0.0f, -0.06f, 0.0f));
            hinge(shin, thigh, pose_.knee + leg_z, -110.0f, 110.0f);
            engine::HingeJoint& foot = hinge(shin, chassis_, pose_.peg + leg_z);
            (side > 0 ? joints.left_hand : joints.right_hand) = &hand;
            (side > 0 ? joints.left_foot : joints.right_foot) = &foot;
        }
        // A rider never crashes into himself: not when hands and feet swing close over a hard landing.
        for (const engine::Object* part : rider_.children()) {
            if (auto* collider = part->get_component<engine::Collider>()) physics().ignore_collision(trigger, *collider);
        }
        // Parts that overlap where they sit (the torso between the thighs, say) would push each other
        // apart all ride long; joined parts already pass through each other.
        for (std::size_t a = 0; a < limbs_.size(); ++a) {
            for (std::size_t b = a + 1; b < limbs_.size(); ++b) {
                if (overlap(limbs_[a], limbs_[b])) physics().ignore_collision(*limbs_[a].collider, *limbs_[b].collider);
            }
        }
        return joints;
    }

private:
    /// A drawn piece at the far end of a limb built from `from` to `to` (its local +y end).
    void at_end(engine::RigidBody& part, const Vec3& from, const Vec3& to, engine::MeshHandle mesh,
                const engine::MaterialHandle& look, const Vec3& nudge = Vec3(0.0f)) {
        add_look(part.object(), std::move(mesh), look, Vec3(0.0f, glm::length(to - from) * 0.5f, 0.0f) + nudge);
    }

    /// The helmet's visor and chin guard, on the side the rider faces (+x).
    void dress_head(engine::RigidBody& head) {
        add_look(head.object(), engine::box_mesh(Vec3(0.06f, 0.07f, 0.2f)), visor_, Vec3(0.115f, 0.02f, 0.0f));
        add_look(head.object(), engine::box_mesh(Vec3(0.08f, 0.05f, 0.16f)), jersey_, Vec3(0.1f, -0.08f, 0.0f));
    }

    /// A capsule between two points of the pose.
    engine::RigidBody& limb(const char* name, const Vec3& from, const Vec3& to, float radius, float share,
                            const engine::MaterialHandle& look) {
        const float length = glm::length(to - from);
        engine::RigidBody& body = add_part(engine_, rider_, {name, (from + to) * 0.5f, along(from, to),
                                                             def_.rider_mass * share, ragdoll_});
        auto& collider = body.object().add_component<engine::CapsuleCollider>();
        collider.set_radius(radius);
        collider.set_height(length + 2.0f * radius);
        limbs_.push_back({&collider, from, to, radius});
        add_look(body.object(), engine::capsule_mesh(radius, length + 2.0f * radius, limb_sides), look);
        return body;
    }

    engine::RigidBody& ball(const char* name, const Vec3& at, float radius, float share) {
        engine::RigidBody& body = add_part(engine_, rider_, {name, at, {}, def_.rider_mass * share, ragdoll_});
        auto& collider = body.object().add_component<engine::SphereCollider>();
        collider.set_radius(radius);
        limbs_.push_back({&collider, at, at, radius});
        add_look(body.object(), engine::sphere_mesh(radius), helmet_);
        return body;
    }

    /// A hinge about z at a world point of the pose; equal limits of 0 mean a free pin.
    engine::HingeJoint& hinge(engine::RigidBody& body, engine::RigidBody& to, const Vec3& at, float min = 0.0f,
                              float max = 0.0f) {
        auto& joint = body.object().add_component<engine::HingeJoint>();
        joint.set_connected_body(&to);
        joint.set_anchor(body.object().transform().inverse_transform_point(rider_.parent()->transform().transform_point(at)));
        joint.set_axis(glm::inverse(body.object().transform().rotation()) * Vec3(0, 0, 1));
        if (min != max) {
            joint.set_use_limits(true);
            joint.set_limits({min, max});
        }
        return joint;
    }

    /// The hips ride on springs over the seat; the controller moves their target to lean.
    engine::ConfigurableJoint& hold_hips(engine::RigidBody& hips) {
        auto& joint = hips.object().add_component<engine::ConfigurableJoint>();
        joint.set_connected_body(&chassis_);
        joint.set_axis(glm::inverse(hips.object().transform().rotation()) * Vec3(1, 0, 0));
        joint.set_secondary_axis(glm::inverse(hips.object().transform().rotation()) * Vec3(0, 1, 0));
        for (engine::Axis axis : {engine::Axis::x, engine::Axis::y, engine::Axis::z}) {
            joint.set_angular_motion(axis, engine::JointMotion::locked);
        }
        joint.set_linear_motion(engine::Axis::x, engine::JointMotion::limited);
        joint.set_linear_motion(engine::Axis::y, engine::JointMotion::limited);
        joint.set_linear_motion(engine::Axis::z, engine::JointMotion::locked);
        joint.set_linear_limit(def_.hips_travel);
        joint.set_drive(engine::Axis::x, {def_.hips_spring, def_.hips_damper});
        joint.set_drive(engine::Axis::y, {def_.hips_spring, def_.hips_damper});
        return joint;
    }

    /// The trigger over torso and head that decides crash and win.
    engine::Collider& add_trigger(engine::RigidBody& torso) {
        engine::Object& trigger = engine_.world().create("BodyTrigger", &torso.object());
        trigger.set_layer(near_trigger_);
        auto& volume = trigger.add_component<engine::CapsuleCollider>();
        volume.set_trigger(true);
        volume.set_radius(0.19f);
        volume.set_height(0.95f);
        volume.set_center(Vec3(0.0f, 0.12f, 0.0f));
        trigger.add_component<game::BodyTrigger>();
        return volume;
    }

    /// A part's shape in the pose: every point within `radius` of the segment from `from` to `to`.
    struct Limb {
        engine::Collider* collider;
        Vec3 from, to;
        float radius;
    };

    /// Whether two parts' shapes overlap in the pose, sampled along both segments.
    static bool overlap(const Limb& a, const Limb& b) {
        constexpr int samples = 12;
        for (int i = 0; i <= samples; ++i) {
            const Vec3 on_a = glm::mix(a.from, a.to, static_cast<float>(i) / samples);
            for (int j = 0; j <= samples; ++j) {
                const Vec3 on_b = glm::mix(b.from, b.to, static_cast<float>(j) / samples);
                if (glm::length(on_a - on_b) < a.radius + b.radius) return true;
            }
        }
        return false;
    }

    engine::PhysicsWorld& physics() { return engine_.require<engine::PhysicsWorld>(); }

    engine::Engine& engine_;
    const BikeDef& def_;
    engine::RigidBody& chassis_;
    engine::Object& rider_;
    Pose pose_;
    std::vector<Limb> limbs_;
    int near_trigger_ = 0;
    int ragdoll_ = 0;
    engine::MaterialHandle jersey_ = engine::make_material(engine::Vec4(0.62f, 0.1f, 0.08f, 1.0f));
    engine::MaterialHandle stripe_ = engine::make_material(engine::Vec4(0.9f, 0.85f, 0.75f, 1.0f));
    engine::MaterialHandle trousers_ = engine::make_material(engine::Vec4(0.14f, 0.14f, 0.17f, 1.0f));
    engine::MaterialHandle gear_ = engine::make_material(engine::Vec4(0.06f, 0.06f, 0.07f, 1.0f));
    engine::MaterialHandle helmet_ = engine::make_material(engine::Vec4(0.92f, 0.9f, 0.85f, 1.0f));
    engine::MaterialHandle visor_ = engine::make_material(engine::Vec4(0.05f, 0.07f, 0.12f, 1.0f));
};

}  // namespace

RiderJoints build_rider(engine::Engine& engine, engine::Object& root, const BikeDef& def, engine::RigidBody& chassis) {
    return RiderBuilder(engine, root, def, chassis).build();
}

}  // namespace content
