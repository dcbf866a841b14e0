/*
 * Checks how materials are copied, sorted into draw lists and read by property name, without
 * drawing pixels. The scene tests build boxes through the headless fixture, step the engine once
 * and inspect the view recorded for the last frame. They compare material addresses, which tells a
 * renderer's own copy from a shared one even when the values agree. The last test uses materials
 * alone, with no scene.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine {
namespace {

using testing::HeadlessRender;

class Materials : public HeadlessRender {};

TEST_F(Materials, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    camera_at(Vec3(0, 0, -10));
    const MaterialHandle shared = make_material(Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    MeshRenderer& scrolling = box_at(Vec3(0), "River");
    MeshRenderer& other = box_at(Vec3(2, 0, 0), "Bank");
    scrolling.set_shared_material(shared);
    other.set_shared_material(shared);

    // Asking for the material is what splits it off: from here shared_material() gives the copy
    // too, while the other renderer keeps the original.
    Material& own = scrolling.material();
    own.set_texture_offset("_MainTex", Vec2(0.25f, 0.0f));
    own.set_color(Vec4(1, 0, 0, 1));
    EXPECT_EQ(&scrolling.material(), &own) << "the renderer keeps its own copy from then on";
    EXPECT_NE(scrolling.shared_material(), shared);
    EXPECT_EQ(shared->texture_offset("_MainTex"), Vec2(0.0f)) << "the shared material must not scroll";
    EXPECT_EQ(shared->color(), Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(other.shared_material(), shared);

    engine.step_frame();
    const std::vector<MeshDraw>& drawn = renderer.last_frame().views.at(0).meshes;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].material, &own) << "the renderer draws with its own copy";
    EXPECT_EQ(drawn[1].material, shared.get());
}

TEST_F(Materials, TranslucentMeshesAreDrawnApartAndFarthestFirst) {
    camera_at(Vec3(0, 0, -10));
    // Made nearest first, so creation order would give the wrong answer. From the camera at z =
    // -10 the near glass is 10 away and the far glass 12.
    MeshRenderer& near_glass = box_at(Vec3(0, 0, 0), "NearGlass");
    MeshRenderer& wall = box_at(Vec3(0, 0, 4), "Wall");
    MeshRenderer& far_glass = box_at(Vec3(0, 0, 2), "FarGlass");
    near_glass.material().set_color(Vec4(1, 1, 1, 0.4f));
    // Just short of opaque, to pin the border between the two lists.
    far_glass.material().set_color(Vec4(1, 1, 1, 0.99f));
    engine.step_frame();
    const CameraView& view = renderer.last_frame().views.at(0);
    ASSERT_EQ(view.meshes.size(), 1u) << "an alpha of 1 is opaque";
    EXPECT_EQ(view.meshes[0].material, wall.shared_material().get());
    ASSERT_EQ(view.translucent_meshes.size(), 2u) << "any alpha below 1 is translucent";
    EXPECT_EQ(view.translucent_meshes[0].material, &far_glass.material()) << "the farther one is blended first";
    EXPECT_EQ(view.translucent_meshes[1].material, &near_glass.material());
}

TEST(Material, PropertiesByName) {
    Material material(ShaderKind::lit, Vec4(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(material.color("_Color"), Vec4(0.2f, 0.3f, 0.4f, 1.0f)) << "the colour given is the main colour";
    EXPECT_EQ(material.color("_EmissionColor"), Vec4(0.0f)) << "a colour never set reads transparent black";
    EXPECT_EQ(material.texture_scale("_MainTex"), Vec2(1.0f));
    EXPECT_EQ(material.texture_offset("_MainTex"), Vec2(0.0f));
    EXPECT_EQ(material.texture(), nullptr);
    EXPECT_FALSE(material.has_property("_FogColor"));
    material.set_color("_FogColor", Vec4(1.0f));
    EXPECT_TRUE(material.has_property("_FogColor"));

    // The numbers are, in order, where the fog starts and its density; a swap would show here.
    const MaterialHandle fog = make_fog_material(Vec4(0.1f, 0.1f, 0.2f, 1.0f), 12.0f, 0.05f);
    EXPECT_EQ(fog->shader(), ShaderKind::depth_fog);
    EXPECT_EQ(fog->color("_FogColor"), Vec4(0.1f, 0.1f, 0.2f, 1.0f));
    EXPECT_EQ(fog->number("_FogStart"), 12.0f);
    EXPECT_EQ(fog->number("_FogDensity"), 0.05f);
}

}  // namespace
}  // namespace engine
