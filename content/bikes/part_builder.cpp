#include "content/bikes/part_builder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

// An intact bike and its rider stay in the side-on plane: no sideways drift, no roll or yaw. Held
// there, the joints' rows across the plane move nothing and the solver leaves them out: a rider
// free to roll made about half the rows of a step.
constexpr auto planar = engine::RigidBodyConstraints::freeze_position_z |
                        engine::RigidBodyConstraints::freeze_rotation_x |
                        engine::RigidBodyConstraints::freeze_rotation_y;

}  // namespace

engine::RigidBody& add_part(engine::Engine& engine, engine::Object& parent, const PartDef& part) {
    engine::Object& object = engine.world().create(part.name, &parent);
    object.set_layer(part.layer);
    object.transform().set_local_position(part.position);
    object.transform().set_local_rotation(part.rotation);
    engine::RigidBody& body = object.add_component<engine::RigidBody>();
    body.set_mass(part.mass);
    body.set_constraints(planar);
    return body;
}

void add_look(engine::Object& object, engine::MeshHandle mesh, engine::MaterialHandle material,
              const engine::Vec3& offset, const engine::Quat& rotation) {
    const bool own_pose = offset != engine::Vec3(0.0f) || rotation != engine::Quat(1, 0, 0, 0);
    engine::Object* holder = &object;
    if (own_pose) {
        holder = &object.world().create(object.name() + " look", &object);
        holder->set_layer(object.layer());
        holder->transform().set_local_position(offset);
        holder->transform().set_local_rotation(rotation);
    }
    holder->add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::Quat along(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 d = to - from;
    return glm::angleAxis(std::atan2(-d.x, d.y), engine::Vec3(0, 0, 1));
}

}  // namespace content
