/*
 * Turns a shape description and a scale into a Bullet shape, bundled with the data it points to.
 * build_shape() picks the construction by kind and bakes the scale into the dimensions or points,
 * so a new scale needs a new shape. Boxes and round shapes use the magnitude of the scale, while
 * meshes and hulls keep its sign and are mirrored by a negative one. A null result means the
 * description encloses nothing usable, and callers must be ready for it.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"

#include <LinearMath/btConvexHullComputer.h>

namespace engine::physics_detail {

namespace {

// Relies on Axis listing x, y, z in that order, so that its value can index a vector.
int axis_index(Axis axis) { return static_cast<int>(axis); }

// Scale of the two axes across a capsule's or cylinder's own axis: a round
// section stays round, so the larger one wins.
float cross_scale(const Vec3& scale, Axis axis) {
    const int along = axis_index(axis);
    // Signs are ignored: scale (2, 3, -4) along y compares 2 with 4 and gives 4.
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != along) largest = std::max(largest, std::abs(scale[i]));
    }
    return largest;
}

// Takes sizes that are already scaled. Radius 0.5 and height 2 leave a straight part of 1; height
// 0.8 leaves 0, which makes a ball 1 unit tall, more than was asked.
std::unique_ptr<btCollisionShape> make_capsule(float radius, float height, Axis axis) {
    // Bullet's capsule height is the straight part between the caps.
    const btScalar straight = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case Axis::x: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case Axis::z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case Axis::y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> make_cylinder(float radius, float height, Axis axis) {
    // Bullet takes half extents: radius 0.5 and height 2 along z give (0.5, 0.5, 1).
    btVector3 half(radius, radius, radius);
    half[axis_index(axis)] = height * 0.5f;
    switch (axis) {
        case Axis::x: return std::make_unique<btCylinderShapeX>(half);
        case Axis::z: return std::make_unique<btCylinderShapeZ>(half);
        case Axis::y: break;
    }
    return std::make_unique<btCylinderShape>(half);
}

void build_mesh(BuiltShape& built, const MeshData& mesh, const Vec3& scale) {
    // Whole triangles only: 8 indices make 2 triangles, and the last 2 indices are left out.
    const std::size_t triangles = mesh.indices.size() / 3;
    if (triangles == 0 || mesh.vertices.empty()) return;
    built.vertices.reserve(mesh.vertices.size() * 3);
    for (const Vec3& vertex : mesh.vertices) {
        for (int i = 0; i < 3; ++i) built.vertices.push_back(vertex[i] * scale[i]);
    }
    const auto last = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    built.indices.reserve(triangles * 3);
    // An index past the end is clamped to the last vertex, so Bullet does not read outside the
    // array: with 4 vertices, 9 becomes 3.
    for (std::size_t i = 0; i < triangles * 3; ++i) built.indices.push_back(static_cast<int>(std::min(mesh.indices[i], last)));
    // Bullet keeps these data pointers and does not copy the arrays. Both vectors must be full by
    // now and stay unchanged in the BuiltShape for as long as the shape is used.
    built.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), built.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), built.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
}

std::unique_ptr<btCollisionShape> make_convex(const std::vector<Vec3>& points, const Vec3& scale) {
    if (points.size() < 4) return nullptr;  // fewer corners enclose nothing
    std::vector<btScalar> coordinates;
    coordinates.reserve(points.size() * 3);
    for (const Vec3& point : points) {
        for (int i = 0; i < 3; ++i) coordinates.push_back(point[i] * scale[i]);
    }
    // Bullet's contacts want a collision margin around a hull: shrink the hull by it
    // first, so the margin puts the surface back where the points say.
    const btScalar margin = 0.02f;
    btConvexHullComputer computer;
    const btScalar shrunk = computer.compute(coordinates.data(), static_cast<int>(3 * sizeof(btScalar)),
                                             static_cast<int>(points.size()), margin, margin * 0.5f);
    if (shrunk < 0.0f || computer.vertices.size() < 4) return nullptr;  // flat or degenerate
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point, so the single recalcLocalAabb()
    // after the loop is required.
    for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
    hull->recalcLocalAabb();
    // Uses the amount really taken off, which can be less than the margin asked for; a fixed
    // margin would then make the hull too large.
    hull->setMargin(shrunk);
    return hull;
}

}  // namespace

std::unique_ptr<BuiltShape> build_shape(const ShapeDesc& desc, const Vec3& scale, Collider& owner) {
    auto built = std::make_unique<BuiltShape>();
    // Keeps a mirrored scale from giving negative sizes: a box side of 2 scaled by -3 gets a half
    // extent of 3.
    const Vec3 magnitude = glm::abs(scale);
    switch (desc.kind) {
        case ShapeKind::box:
            built->shape = std::make_unique<btBoxShape>(to_bt(glm::abs(desc.size) * magnitude * 0.5f));
            break;
        case ShapeKind::sphere:
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under (1, 2, 3)
            // becomes 1.5.
            built->shape = std::make_unique<btSphereShape>(std::abs(desc.radius) * std::max({magnitude.x, magnitude.y, magnitude.z}));
            break;
        case ShapeKind::capsule:
            built->shape = make_capsule(std::abs(desc.radius) * cross_scale(scale, desc.axis),
                                        std::abs(desc.height) * magnitude[axis_index(desc.axis)], desc.axis);
            break;
        case ShapeKind::cylinder:
            built->shape = make_cylinder(std::abs(desc.radius) * cross_scale(scale, desc.axis),
                                         std::abs(desc.height) * magnitude[axis_index(desc.axis)], desc.axis);
            break;
        case ShapeKind::mesh:
            if (desc.mesh) build_mesh(*built, *desc.mesh, scale);
            break;
        case ShapeKind::convex:
            if (desc.points) built->shape = make_convex(*desc.points, scale);
            break;
    }
    // Missing points or mesh data, an empty mesh and a flat hull all end here.
    if (!built->shape) return nullptr;
    // Leads from the Bullet shape back to its collider without owning it, so the collider must
    // outlive any such lookup.
    built->shape->setUserPointer(&owner);
    return built;
}

}  // namespace engine::physics_detail
