/*
 * Builds small graveyard models out of primitive meshes. Each builder first creates a root object
 * through footing, which takes the position and tilt, then hangs the parts under it with prop, so
 * moving or tilting the root carries the whole model. Meshes and materials come from a
 * GraveyardKit the caller makes beforehand, so many props can share one set. The part offsets in
 * the builders are worked out from the mesh sizes set in graveyard_kit, so the two have to change
 * together.
 */
#include "content/art_kit/graveyard_props.h"

#include "content/art_kit/painted_textures.h"
#include "content/art_kit/prop.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

/// The prop's root: where it stands, tilted by `lean` and turned by `yaw` about the vertical, degrees.
engine::Object& footing(engine::Engine& engine, const char* name, const Vec3& base, float lean, float yaw,
                        engine::Object* parent) {
    engine::Object& object = engine.world().create(name, parent);
    object.transform().set_local_position(base);
    // The root's origin is the model's foot, so the lean pivots at ground level and not about the
    // model's middle.
    object.transform().set_local_rotation(engine::quat_from_euler(Vec3(0.0f, yaw, lean)));
    return object;
}

}  // namespace

engine::MaterialHandle glowing_material(const Vec4& colour, const Vec3& glow) {
    engine::MaterialHandle material = engine::make_material(colour);
    material->set_color("_EmissionColor", Vec4(glow, 1.0f));
    return material;
}

// Nothing is cached here: a second call sets up the whole kit again, so make one and pass it to
// the builders.
GraveyardKit graveyard_kit() {
    GraveyardKit kit;
    kit.stone = engine::make_material(Vec4(0.6f, 0.6f, 0.64f, 1.0f));
    kit.stone->set_texture("_MainTex", stone_texture());
    kit.iron = engine::make_material(Vec4(0.2f, 0.2f, 0.24f, 1.0f));
    kit.bark = engine::make_material(Vec4(0.18f, 0.14f, 0.13f, 1.0f));
    kit.bone = engine::make_material(Vec4(0.86f, 0.82f, 0.7f, 1.0f));
    kit.socket = engine::make_material(Vec4(0.02f, 0.02f, 0.02f, 1.0f));
    kit.lantern_lit = glowing_material(Vec4(1.0f, 0.8f, 0.5f, 1.0f), Vec3(1.0f, 0.7f, 0.35f));
    kit.lantern_dark = engine::make_material(Vec4(0.16f, 0.15f, 0.14f, 1.0f));
    kit.slab = engine::box_mesh(Vec3(0.9f, 1.0f, 0.22f));
    // The radius is half the slab's 0.9 m width and the length equals its thickness, so the
    // rounded top meets the slab flush.
    kit.headstone_top = engine::cylinder_mesh(0.45f, 0.22f);
    kit.beam = engine::box_mesh(Vec3(0.18f, cross_height, 0.18f));
    kit.arm = engine::box_mesh(Vec3(0.8f, 0.18f, 0.18f));
    kit.trunk = engine::cylinder_mesh(0.25f, dead_tree_height, 12);
    kit.bough = engine::cone_mesh(0.12f, 2.4f, 8);
    kit.pole = engine::capsule_mesh(0.1f, 4.0f);
    kit.lantern = engine::sphere_mesh(0.22f);
    kit.cranium = engine::sphere_mesh(0.16f, 16, 12);
    kit.jaw = engine::box_mesh(Vec3(0.2f, 0.1f, 0.18f));
    kit.eye = engine::sphere_mesh(0.045f, 8, 6);
    kit.rail = engine::box_mesh(Vec3(fence_length, 0.06f, 0.06f));
    kit.picket = engine::box_mesh(Vec3(0.05f, 1.1f, 0.05f));
    kit.picket_tip = engine::cone_mesh(0.06f, 0.15f, 6);
    return kit;
}

engine::Object& gravestone(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base, float lean,
                           engine::Object* parent) {
    // A little yaw with the lean, so a row of stones does not look stamped out.
    engine::Object& stone = footing(engine, "Gravestone", base, lean, 10.0f * lean, parent);
    // Sunk 5 cm into the ground, with a rounded top.
    prop(engine, "Slab", kit.slab, kit.stone, Vec3(0.0f, 0.45f, 0.0f), Vec3(0.0f), &stone);
    // Turned 90° about x so that the cylinder's axis runs through the slab's thickness. Its centre
    // lies on the slab's upper edge, 0.45 + 0.5 = 0.95 m, and the arc peaks at 0.95 + 0.45 = 1.4
    // m. That is gravestone_height, which is not used here and has to be kept in step by hand.
    prop(engine, "Top", kit.headstone_top, kit.stone, Vec3(0.0f, 0.95f, 0.0f), Vec3(90.0f, 0.0f, 0.0f), &stone);
    return stone;
}

engine::Object& stone_cross(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base, float lean,
                            engine::Object* parent) {
    engine::Object& cross = footing(engine, "Cross", base, lean, 0.0f, parent);
    prop(engine, "Post", kit.beam, kit.stone, Vec3(0.0f, cross_height * 0.5f, 0.0f), Vec3(0.0f), &cross);
    prop(engine, "Cross Arm", kit.arm, kit.stone, Vec3(0.0f, 1.15f, 0.0f), Vec3(0.0f), &cross);
    return cross;
}

engine::Object& dead_tree(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base, float lean,
                          engine::Object* parent) {
    engine::Object& tree = footing(engine, "Tree", base, lean, 0.0f, parent);
    prop(engine, "Trunk", kit.trunk, kit.bark, Vec3(0.0f, dead_tree_height * 0.5f, 0.0f), Vec3(0.0f), &tree);
    // A negative turn about z tips a bough towards +x and a positive one towards −x, so each leans
    // out on the side it is offset to.
    prop(engine, "Bough", kit.bough, kit.bark, Vec3(0.6f, 4.2f, 0.0f), Vec3(0.0f, 0.0f, -50.0f), &tree);
    prop(engine, "Bough", kit.bough, kit.bark, Vec3(-0.5f, 5.0f, 0.0f), Vec3(0.0f, 0.0f, 45.0f), &tree);
    return tree;
}

engine::Object& lamp_post(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base,
                          const engine::MaterialHandle& lantern, engine::Object* parent) {
    engine::Object& post = footing(engine, "Lamp Post", base, 0.0f, 0.0f, parent);
    prop(engine, "Pole", kit.pole, kit.iron, Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f), &post);
    // With a radius of 0.22 m the sphere reaches down to 3.88 m and so encloses the pole's upper
    // end.
    prop(engine, "Lantern", kit.lantern, lantern, Vec3(0.0f, 4.1f, 0.0f), Vec3(0.0f), &post);
    return post;
}

engine::Object& skull(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base, float lean,
                      engine::Object* parent) {
    engine::Object& head = footing(engine, "Skull", base, lean, 0.0f, parent);
    // Spans 0.03 to 0.35 m, the top being skull_height; the underside dips into the jaw, which
    // fills 0 to 0.1 m.
    prop(engine, "Cranium", kit.cranium, kit.bone, Vec3(0.0f, 0.19f, 0.0f), Vec3(0.0f), &head);
    prop(engine, "Jaw", kit.jaw, kit.bone, Vec3(0.0f, 0.05f, -0.02f), Vec3(0.0f), &head);
    // The sockets sit on the side that faces the camera (−z).
    for (const float side : {-0.06f, 0.06f}) {
        // At this depth the spheres stand about 3 cm proud of the cranium; moved much further
        // back, they would vanish inside it.
        prop(engine, "Eye", kit.eye, kit.socket, Vec3(side, 0.2f, -0.13f), Vec3(0.0f), &head);
    }
    return head;
}

engine::Object& fence(engine::Engine& engine, const GraveyardKit& kit, const Vec3& base, float lean,
                      engine::Object* parent) {
    engine::Object& railing = footing(engine, "Fence", base, lean, 0.0f, parent);
    for (const float height : {0.25f, 0.95f}) {
        prop(engine, "Rail", kit.rail, kit.iron, Vec3(fence_length * 0.5f, height, 0.0f), Vec3(0.0f), &railing);
    }
    // A picket every 30 cm.
    constexpr int pickets = 9;
    // Nine pickets make eight gaps, so the last stands at 8 × 0.3 = 2.4 m, which is fence_length,
    // and both rail ends carry a picket. A new length or spacing needs a new count.
    for (int i = 0; i < pickets; ++i) {
        const float x = 0.3f * static_cast<float>(i);
        prop(engine, "Picket", kit.picket, kit.iron, Vec3(x, 0.55f, 0.0f), Vec3(0.0f), &railing);
        // The picket ends at 1.1 m and the cone starts at 1.17 − 0.075 = 1.095 m, so the overlap
        // leaves no gap.
        prop(engine, "Picket Tip", kit.picket_tip, kit.iron, Vec3(x, 1.17f, 0.0f), Vec3(0.0f), &railing);
    }
    return railing;
}

}  // namespace content
