/*
 * Builds the trap models as single meshes, and the materials they share. Each model function lists
 * primitive parts with a pose each, and merge_meshes bakes those poses into one vertex and index
 * list, so the parts cannot move on their own afterwards. The offsets treat primitives as centred
 * on their origin, with cones and cylinders standing along y. Many parts are sunk into each other
 * to close the joints, so a size and its offset must change together.
 */
#include "content/levels/hazard_models.h"

#include <cmath>

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/painted_textures.h"
#include "engine/render/procedural_mesh.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// The track is 3 m deep; spikes stop short of its edges so the row reads as one trap.
constexpr float spike_depth = 2.6f;

}  // namespace

// The matrices apply right to left: a point is scaled in its own frame, then turned, then moved,
// so `at` is neither scaled nor turned.
engine::Mat4 pose(const Vec3& at, const Vec3& euler_degrees, const Vec3& scale) {
    return glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(engine::quat_from_euler(euler_degrees)) *
           glm::scale(engine::Mat4(1.0f), scale);
}

engine::MeshHandle merge_meshes(const std::vector<MeshPart>& parts) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const MeshPart& part : parts) {
        // Indices in a part count from its own first vertex. If the first part has 24 vertices,
        // index 0 of the second becomes 24.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals at right angles to the surface under uneven scale; a
        // scale of zero on an axis has no inverse.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(part.pose)));
        for (const engine::MeshVertex& v : part.mesh->vertices()) {
            vertices.push_back({Vec3(part.pose * Vec4(v.position, 1.0f)), glm::normalize(turn * v.normal), v.uv});
        }
        for (const std::uint32_t i : part.mesh->indices()) indices.push_back(base + i);
    }
    return std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices));
}

HazardKit hazard_kit() {
    HazardKit kit;
    kit.steel = glowing_material(Vec4(0.78f, 0.8f, 0.86f, 1.0f), Vec3(0.12f, 0.13f, 0.16f));
    kit.iron = engine::make_material(Vec4(0.16f, 0.16f, 0.18f, 1.0f));
    kit.wood = engine::make_material(Vec4(0.36f, 0.25f, 0.16f, 1.0f));
    kit.wood->set_texture("_MainTex", dirt_texture());
    kit.mine = glowing_material(Vec4(0.2f, 0.05f, 0.04f, 1.0f), Vec3(0.55f, 0.06f, 0.02f));
    kit.miasma = glowing_material(Vec4(0.05f, 0.14f, 0.06f, 1.0f), Vec3(0.12f, 0.5f, 0.16f));
    kit.slab = engine::make_material(Vec4(0.58f, 0.56f, 0.6f, 1.0f));
    kit.slab->set_texture("_MainTex", stone_texture());
    kit.shaft = engine::make_material(Vec4(0.45f, 0.32f, 0.2f, 1.0f));
    kit.fletching = glowing_material(Vec4(0.7f, 0.1f, 0.1f, 1.0f), Vec3(0.3f, 0.02f, 0.02f));
    kit.eyes = glowing_material(Vec4(1.0f, 0.2f, 0.1f, 1.0f), Vec3(1.0f, 0.25f, 0.05f));
    // Unlit, so the moon and the mist keep their colour whatever the scene's lights do.
    kit.moon = engine::make_material(Vec4(0.92f, 0.92f, 0.8f, 1.0f), engine::ShaderKind::unlit);
    kit.mist = engine::make_material(Vec4(0.34f, 0.32f, 0.42f, 1.0f), engine::ShaderKind::unlit);
    kit.mist->set_texture("_MainTex", stone_texture());
    return kit;
}

engine::MeshHandle spike_row_mesh(float length, float height) {
    std::vector<MeshPart> parts;
    parts.push_back({engine::box_mesh(Vec3(length, 0.08f, spike_depth)), pose(Vec3(length * 0.5f, 0.04f, 0.0f))});
    const engine::MeshHandle spike = engine::cone_mesh(0.13f, height, 6);
    // One spike every 40 cm, the middle row offset so the points read as teeth.
    const int count = std::max(1, static_cast<int>(std::floor(length / 0.4f)));
    const float pitch = length / static_cast<float>(count);
    for (int row = -1; row <= 1; ++row) {
        const float offset = row == 0 ? pitch * 0.5f : 0.0f;
        for (int i = 0; i < count; ++i) {
            // The outer rows start a quarter pitch in and the middle row three quarters in, so the
            // middle row's last spike stands a quarter pitch short of `length`: both ends have the
            // same margin.
            const float x = pitch * (static_cast<float>(i) + 0.5f) + offset - pitch * 0.25f;
            parts.push_back({spike, pose(Vec3(x, height * 0.5f, static_cast<float>(row) * 0.9f))});
        }
    }
    return merge_meshes(parts);
}

engine::MeshHandle mine_mesh() {
    std::vector<MeshPart> parts{{engine::sphere_mesh(0.32f, 16, 10), pose(Vec3(0.0f))}};
    const engine::MeshHandle stud = engine::cone_mesh(0.06f, 0.22f, 6);
    // Studs round the side the camera sees and one on top: the shape of a sea mine.
    for (int i = 0; i < 8; ++i) {
        // The same angle sets place and turn: at 90 degrees the stud sits at (-0.38, 0) and its
        // point, up at first, faces -x. Its base lies 0.27 from the middle, inside the 0.32 shell.
        const float angle = 45.0f * static_cast<float>(i);
        const float rad = glm::radians(angle);
        parts.push_back({stud, pose(Vec3(-std::sin(rad), std::cos(rad), 0.0f) * 0.38f, Vec3(0.0f, 0.0f, angle))});
    }
    parts.push_back({stud, pose(Vec3(0.0f, 0.0f, -0.38f), Vec3(-90.0f, 0.0f, 0.0f))});
    return merge_meshes(parts);
}

engine::MeshHandle axe_mesh(float arm) {
    // With an arm of 3.6 the haft is 3.05 long and ends at the blade's mid height. The blade runs
    // from y -2.5 to -3.6, so its lowest edge is exactly `arm` below the pivot. The second wedge
    // is turned half round about y to mirror the first.
    const float blade_height = 1.1f;
    std::vector<MeshPart> parts{
        {engine::cylinder_mesh(0.07f, arm - blade_height * 0.5f, 8), pose(Vec3(0.0f, -(arm - blade_height * 0.5f) * 0.5f, 0.0f))},
        // A crescent blade: a wide wedge either side of the haft.
        {engine::wedge_mesh(Vec3(1.0f, blade_height, 0.08f)), pose(Vec3(0.55f, -arm + blade_height * 0.5f, 0.0f))},
        {engine::wedge_mesh(Vec3(1.0f, blade_height, 0.08f)), pose(Vec3(-0.55f, -arm + blade_height * 0.5f, 0.0f), Vec3(0, 180.0f, 0))},
        {engine::sphere_mesh(0.16f, 10, 8), pose(Vec3(0.0f))},
    };
    return merge_meshes(parts);
}

engine::MeshHandle arrow_mesh() {
    // The shaft covers y -0.8 to 0.5 and the head 0.5 to 0.8, which together make 1.6 about the
    // middle.
    const float half = arrow_length * 0.5f;
    std::vector<MeshPart> parts{
        {engine::cylinder_mesh(0.035f, arrow_length - 0.3f, 6), pose(Vec3(0.0f, -0.15f, 0.0f))},
        {engine::cone_mesh(0.11f, 0.3f, 6), pose(Vec3(0.0f, half - 0.15f, 0.0f))},
    };
    return merge_meshes(parts);
}

engine::MeshHandle spiked_log_mesh(float length) {
    std::vector<MeshPart> parts{{engine::cylinder_mesh(0.35f, length, 14), pose(Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f))}};
    const engine::MeshHandle spike = engine::cone_mesh(0.07f, 0.35f, 6);
    for (int ring = 0; ring < 5; ++ring) {
        // The end rings stand 0.2 in from the log's ends: a length of 4 puts the five at -1.8,
        // -0.9, 0, 0.9 and 1.8.
        const float x = (static_cast<float>(ring) / 4.0f - 0.5f) * (length - 0.4f);
        for (int i = 0; i < 6; ++i) {
            // Odd rings turn by half the 60 degree step, so their spikes stand between those of
            // the neighbouring rings.
            const float angle = 60.0f * static_cast<float>(i) + (ring % 2 == 0 ? 0.0f : 30.0f);
            const float rad = glm::radians(angle);
            parts.push_back({spike, pose(Vec3(x, std::cos(rad) * 0.45f, std::sin(rad) * 0.45f), Vec3(0.0f, 0.0f, 0.0f) + Vec3(angle, 0, 0))});
        }
    }
    return merge_meshes(parts);
}

engine::MeshHandle saw_blade_mesh(float diameter) {
    const float radius = diameter * 0.5f;
    std::vector<MeshPart> parts{{engine::cylinder_mesh(radius, 0.06f, 28), pose(Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f))}};
    const engine::MeshHandle tooth = engine::cone_mesh(0.07f, 0.2f, 4);
    for (int i = 0; i < 16; ++i) {
        // Each tooth leans along the rim, as a saw's do.
        const float angle = 22.5f * static_cast<float>(i);
        const float rad = glm::radians(angle);
        // The tooth's middle sits 0.06 outside the disc, so its base stays sunk in the rim. The
        // points reach about 0.15 past the rim: `diameter` measures the disc alone.
        parts.push_back({tooth, pose(Vec3(-std::sin(rad), std::cos(rad), 0.0f) * (radius + 0.06f), Vec3(0.0f, 0.0f, angle - 25.0f))});
    }
    parts.push_back({engine::cylinder_mesh(0.12f, 0.14f, 10), pose(Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f))});
    return merge_meshes(parts);
}

engine::MeshHandle kunai_mesh() {
    std::vector<MeshPart> parts{
        {engine::cone_mesh(0.09f, 0.55f, 4), pose(Vec3(0.0f, 0.3f, 0.0f))},
        {engine::cylinder_mesh(0.03f, 0.3f, 6), pose(Vec3(0.0f, -0.12f, 0.0f))},
        {engine::torus_mesh(0.07f, 0.02f, 12, 6), pose(Vec3(0.0f, -0.34f, 0.0f))},
    };
    return merge_meshes(parts);
}

engine::MeshHandle display_bike_mesh() {
    // A wheel's outer radius is 0.34 + 0.09 = 0.43, the height given to its centre below, so the
    // tyres rest on y 0.
    const engine::MeshHandle wheel = engine::torus_mesh(0.34f, 0.09f, 20, 8);
    std::vector<MeshPart> parts{
        {wheel, pose(Vec3(-0.7f, 0.43f, 0.0f))},
        {wheel, pose(Vec3(0.7f, 0.43f, 0.0f))},
        {engine::box_mesh(Vec3(1.1f, 0.22f, 0.25f)), pose(Vec3(0.0f, 0.8f, 0.0f), Vec3(0.0f, 0.0f, -8.0f))},
        {engine::box_mesh(Vec3(0.08f, 0.7f, 0.1f)), pose(Vec3(0.6f, 0.75f, 0.0f), Vec3(0.0f, 0.0f, 20.0f))},
        {engine::box_mesh(Vec3(0.5f, 0.12f, 0.3f)), pose(Vec3(-0.2f, 0.98f, 0.0f))},
    };
    return merge_meshes(parts);
}

}  // namespace content
