#include "content/art_kit/track_pieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art_kit/graveyard_props.h"
#include "content/art_kit/painted_textures.h"
#include "content/art_kit/prop.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// How far the ground reaches down, metres; only its top matters.
constexpr float ground_thickness = 2.0f;
// The kerb's cross-section, metres: it stands a little proud of the top so it catches the light.
constexpr float kerb_height = 0.1f;
constexpr float kerb_width = 0.14f;
constexpr float kerb_rise = 0.02f;
// Textures repeat once per this many metres on every piece, so they keep one scale.
constexpr float metres_per_tile = 2.0f;
// The ground's collider reaches from just in front of the side camera's view to far behind the riding line.
constexpr float ground_near_z = -9.0f;
constexpr float ground_far_z = 14.0f;
// Long ground is laid as boxes of at most this length, metres. Against longer boxes the
// physics loses precision and lets the wheels sink in as the bike speeds up: ridden to top
// speed over 1.5 km of one box, the rear wheel's centre fell from 0.34 m to 0.04 m and the
// ground probe, starting inside the box, saw air; boxes of 800 m sank it to 0.17 m, boxes of
// 253 m kept it at 0.338 m. The seams between boxes ride smooth (the physics takes a wheel
// meeting the next box's edge as on its face), so ground of many pieces rides as one.
constexpr float longest_ground_box = 300.0f;

engine::MaterialHandle textured(const engine::TextureHandle& texture, const Vec4& tint) {
    engine::MaterialHandle material = engine::make_material(tint);
    material->set_texture("_MainTex", texture);
    return material;
}

/// A copy of `material` whose texture repeats once per `metres_per_tile` over a face `across` by `up` metres.
engine::MaterialHandle tiled(const engine::MaterialHandle& material, float across, float up) {
    engine::MaterialHandle look = std::make_shared<engine::Material>(*material);
    look->set_texture_scale("_MainTex", Vec2(across, up) / metres_per_tile);
    return look;
}

/// A wedge's solid shape: its six corners, in the object's frame (centred on its box). A solid
/// hull, not triangles: a front wheel landing on a ramp's thin leading edge sank up to 0.32 m
/// into a triangle mesh of it and was thrown out spinning; into the hull it sinks under 0.01 m.
std::vector<Vec3> wedge_corners(float length, float height, bool rising) {
    const float hx = length * 0.5f, hy = height * 0.5f, hz = track_depth * 0.5f;
    const float high_x = rising ? hx : -hx;
    const float low_x = -high_x;
    return {{low_x, -hy, -hz}, {low_x, -hy, hz},   {high_x, -hy, -hz},
            {high_x, -hy, hz}, {high_x, hy, -hz}, {high_x, hy, hz}};
}

}  // namespace

TrackLooks night_track_looks() { return {track_texture(), stone_texture(), dirt_texture()}; }

TrackBuilder::TrackBuilder(engine::Engine& engine, const TrackLooks& looks, engine::Object* parent)
    : engine_(engine),
      parent_(parent),
      track_(textured(looks.track, Vec4(0.78f, 0.66f, 0.52f, 1.0f))),
      stone_(textured(looks.stone, Vec4(0.62f, 0.6f, 0.62f, 1.0f))),
      kerb_(glowing_material(Vec4(0.85f, 0.82f, 0.72f, 1.0f), Vec3(0.16f, 0.15f, 0.13f))),
      soil_(textured(looks.soil, Vec4(0.16f, 0.18f, 0.17f, 1.0f))) {}

void TrackBuilder::edge(engine::Object& piece, const Vec3& centre, float length, float slope_degrees) {
    prop(engine_, "Kerb", engine::box_mesh(Vec3(length, kerb_height, kerb_width)), kerb_, centre,
         Vec3(0.0f, 0.0f, slope_degrees), &piece);
}

engine::Object& TrackBuilder::box(const char* name, float x0, float length, float bottom, float top,
                                  const engine::MaterialHandle& material, float near_z, float far_z) {
    const Vec3 size(length, top - bottom, far_z - near_z);
    engine::Object& piece = engine_.world().create(name, parent_);
    piece.transform().set_local_position(Vec3(x0 + length * 0.5f, (top + bottom) * 0.5f, (near_z + far_z) * 0.5f));
    // Only the track's own depth is drawn; the ground's collider reaches wider, under the soil beside it.
    const float centre_z = (near_z + far_z) * 0.5f;
    const Vec3 drawn(length, size.y, std::min(size.z, track_depth));
    prop(engine_, std::string(name) + " look", engine::box_mesh(drawn), tiled(material, length, drawn.z),
         Vec3(0.0f, 0.0f, -centre_z), Vec3(0.0f), &piece);
    edge(piece, Vec3(0.0f, size.y * 0.5f - kerb_height * 0.5f + kerb_rise, -centre_z - drawn.z * 0.5f), length, 0.0f);
    piece.add_component<engine::BoxCollider>().set_size(size);
    piece.set_tag("Ground");
    return piece;
}

engine::Object& TrackBuilder::wedge(const char* name, float x0, float length, float height, bool rising) {
    engine::Object& piece = engine_.world().create(name, parent_);
    piece.transform().set_local_position(Vec3(x0 + length * 0.5f, height * 0.5f, 0.0f));
    // The drawn wedge rises towards +x; a falling one is the same turned about y.
    engine::Object& look = engine_.world().create(std::string(name) + " look", &piece);
    if (!rising) look.transform().set_local_rotation(glm::angleAxis(engine::pi, Vec3(0, 1, 0)));
    look.add_component<engine::MeshRenderer>(engine::wedge_mesh(Vec3(length, height, track_depth)),
                                             tiled(stone_, length, track_depth));
    // The kerb runs up the slope's front edge, lifted half its height so it sits on the surface.
    const float slope = std::atan2(height, length);
    const float lift = kerb_height * 0.5f - kerb_rise;
    edge(piece, Vec3(-std::sin(slope) * lift * (rising ? 1.0f : -1.0f), std::cos(slope) * lift, -track_depth * 0.5f),
         std::hypot(length, height), glm::degrees(rising ? slope : -slope));
    piece.add_component<engine::ConvexCollider>().set_points(wedge_corners(length, height, rising));
    piece.set_tag("Ground");
    return piece;
}

void TrackBuilder::ground(float x0, float x1) {
    const int boxes = std::max(1, static_cast<int>(std::ceil((x1 - x0) / longest_ground_box)));
    const float length = (x1 - x0) / static_cast<float>(boxes);
    for (int i = 0; i < boxes; ++i) {
        box("Ground", x0 + length * static_cast<float>(i), length, -ground_thickness, 0.0f, track_, ground_near_z,
            ground_far_z);
    }
}

void TrackBuilder::grounds(float x0, float x1) {
    // From in front of the side camera's view to where the fog has swallowed everything, and on out
    // under the far hills, whose feet they hide: wider there, as the view is at that distance.
    const struct {
        const char* name;
        float near_z, far_z, wider;
    } strips[] = {{"Grounds Behind", track_depth * 0.5f, 40.0f, 0.0f},
                  {"Grounds Far", 40.0f, 100.0f, 110.0f},
                  {"Grounds In Front", -14.0f, -track_depth * 0.5f, 0.0f}};
    constexpr float thickness = 1.0f;
    for (const auto& strip : strips) {
        const float length = x1 - x0 + 2.0f * strip.wider;
        const float depth = strip.far_z - strip.near_z;
        prop(engine_, strip.name, engine::box_mesh(Vec3(length, thickness, depth)), tiled(soil_, length, depth),
             Vec3((x0 + x1) * 0.5f, grounds_top - thickness * 0.5f, (strip.near_z + strip.far_z) * 0.5f), Vec3(0.0f),
             parent_);
    }
}

engine::Object& TrackBuilder::ramp_up(float x0, float length, float height) {
    return wedge("Ramp", x0, length, height, true);
}

engine::Object& TrackBuilder::ramp_down(float x0, float length, float height) {
    return wedge("Landing", x0, length, height, false);
}

engine::Object& TrackBuilder::block(float x0, float length, float height) {
    return box("Block", x0, length, 0.0f, height, stone_, -track_depth * 0.5f, track_depth * 0.5f);
}

engine::Object& TrackBuilder::wall(float x0, float thickness, float height) {
    engine::Object& piece = box("Wall", x0, thickness, 0.0f, height, stone_, -track_depth * 0.5f, track_depth * 0.5f);
    piece.set_tag("Untagged");
    return piece;
}

}  // namespace content
