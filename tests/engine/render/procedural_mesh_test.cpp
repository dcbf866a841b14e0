/*
 * Builds each procedural mesh once and checks its geometry against figures worked out by hand. A
 * table of cases gives a maker function, the expected bounds and the expected volume, and one
 * parameterised test runs the same checks on each: bounds, winding against normals, unit normals
 * and, for a volume above 0, the enclosed volume. A separate test covers orientation, which bounds
 * and volume alone can't tell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/procedural_mesh.h"

namespace engine {
namespace {

// One row of the table. The mesh is made by a function, so it is built while its test runs and not
// when the table is set up.
struct ShapeCase {
    std::string name;
    std::function<MeshHandle()> make;
    Vec3 half_extent;
    /// Of the closed solid; 0 for an open sheet.
    float volume;
    /// Of the bounds, where a shape is not centred on its origin.
    Vec3 centre{0.0f};
};

// Found by googletest through the namespace of ShapeCase; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

/// Volume enclosed by the triangles, positive when every front face points outwards.
float signed_volume(const Mesh& mesh) {
    double volume = 0.0;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // Each triangle spans a tetrahedron with the origin, of signed volume a · (b × c) / 6.
        // Over a closed surface the parts outside the solid cancel, so the sum doesn't depend on
        // where the origin lies.
        volume += glm::dot(v[i[t]].position, glm::cross(v[i[t + 1]].position, v[i[t + 2]].position)) / 6.0f;
    }
    return static_cast<float>(volume);
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FillTheirBoundsAndFaceOutwards) {
    const ShapeCase& c = GetParam();
    const MeshHandle mesh = c.make();
    ASSERT_GT(mesh->triangle_count(), 0u);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds_min()[axis], c.centre[axis] - c.half_extent[axis], 1e-4f) << c.name << " axis " << axis;
        EXPECT_NEAR(mesh->bounds_max()[axis], c.centre[axis] + c.half_extent[axis], 1e-4f) << c.name << " axis " << axis;
    }
    const auto& v = mesh->vertices();
    const auto& i = mesh->indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // The cross product of two edges points to the side from which the corners run
        // anticlockwise. A triangle without area gives a zero vector and fails the strict
        // comparison below too.
        const Vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
        const Vec3 normals = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
        ASSERT_GT(glm::dot(face, normals), 0.0f)
            << c.name << ": triangle " << t / 3 << " must wind so its front faces the way its normals point";
    }
    for (const MeshVertex& vertex : v) {
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f) << c.name << ": normals must be unit length";
    }
    if (c.volume > 0.0f) {
        // Flat facets cut inside the curve, so 3 % is allowed: a cylinder of 48 sides holds about
        // 0.3 % less than the true one, and the torus, with 24 sides to its tube, a little over 1
        // % less.
        EXPECT_NEAR(signed_volume(*mesh), c.volume, c.volume * 0.03f)
            << c.name << ": a closed solid with outward faces encloses its volume (a negative one is inside out)";
    }
}

// Half extents are half the full size: the box of 2 × 3 × 4 reaches (1, 1.5, 2) and holds 24, and
// the wedge of 4 × 2 × 3 holds half its box, 12. The capsule's 3.0 is its whole height, so with
// radius 0.5 it is a cylinder of height 2 plus one full sphere. The closing function names each
// test after its case, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Procedural, Shapes,
    ::testing::Values(
        ShapeCase{"box", [] { return box_mesh(Vec3(2, 3, 4)); }, Vec3(1, 1.5f, 2), 24.0f},
        ShapeCase{"wedge", [] { return wedge_mesh(Vec3(4, 2, 3)); }, Vec3(2, 1, 1.5f), 12.0f},
        ShapeCase{"cylinder", [] { return cylinder_mesh(0.5f, 2.0f, 48); }, Vec3(0.5f, 1, 0.5f), pi * 0.25f * 2.0f},
        ShapeCase{"sphere", [] { return sphere_mesh(1.0f, 48, 32); }, Vec3(1), 4.0f / 3.0f * pi},
        // Open underneath, where the disc it leaves out holds no volume about the origin.
        ShapeCase{"dome", [] { return dome_mesh(1.0f, 48, 16); }, Vec3(1, 0.5f, 1), 2.0f / 3.0f * pi, Vec3(0, 0.5f, 0)},
        // Its rim 0.6 up: a sector of the sphere, its cone to the origin holding 0.4 of the half's volume.
        ShapeCase{"dome_top", [] { return dome_mesh(1.0f, 48, 16, 0.6f); }, Vec3(0.8f, 0.2f, 0.8f),
                  2.0f / 3.0f * pi * 0.4f, Vec3(0, 0.8f, 0)},
        ShapeCase{"capsule", [] { return capsule_mesh(0.5f, 3.0f, 48); }, Vec3(0.5f, 1.5f, 0.5f),
                  pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        ShapeCase{"cone", [] { return cone_mesh(0.5f, 1.0f, 48); }, Vec3(0.5f), pi * 0.25f / 3.0f},
        ShapeCase{"torus", [] { return torus_mesh(1.0f, 0.25f, 64, 24); }, Vec3(1.25f, 1.25f, 0.25f),
                  2.0f * pi * pi * 0.0625f},
        ShapeCase{"quad", [] { return quad_mesh(Vec2(2, 1)); }, Vec3(1, 0.5f, 0), 0.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST(ProceduralShapes, RampRisesTowardsPlusXAndQuadFacesTheSideCamera) {
    const MeshHandle ramp = wedge_mesh(Vec3(4, 2, 3));
    for (const MeshVertex& v : ramp->vertices()) {
        // The ramp is 2 high and centred, so its corners lie at y = -1 or 1 and this picks the
        // upper ones.
        if (v.position.y > 0.5f) {
            EXPECT_FLOAT_EQ(v.position.x, 2.0f) << "the high edge of a ramp is at its +x end";
        }
    }
    const MeshHandle backdrop = quad_mesh();
    for (const MeshVertex& v : backdrop->vertices()) {
        EXPECT_EQ(v.normal, Vec3(0, 0, -1)) << "a backdrop faces the camera at negative z";
    }
    const MeshHandle spike = cone_mesh(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(spike->bounds_max().y, 0.5f);
    // The bounds would be the same for a cone standing on its tip, so the tip itself is looked
    // for, at half the height of 1 above the centre.
    bool point_at_top = false;
    for (const MeshVertex& v : spike->vertices()) point_at_top |= v.position == Vec3(0.0f, 0.5f, 0.0f);
    EXPECT_TRUE(point_at_top) << "a spike points up";
}

}  // namespace
}  // namespace engine
