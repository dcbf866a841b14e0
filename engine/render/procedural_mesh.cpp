/*
 * Generates triangle meshes for simple solids from their dimensions. Each shape function fills a
 * local MeshBuilder, which collects vertices and indices and finally moves both into an immutable
 * Mesh. Flat-sided shapes place their corners directly, while round ones describe a profile of
 * radius, height and normal that is swept about the y axis. Winding is settled per triangle from
 * the vertex normals, so those have to point outwards before a triangle is added.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

/// Collects vertices and triangles; every triangle is turned to face the way
/// its vertex normals point, so the shapes below only say where corners are.
class MeshBuilder {
public:
    // The normal may have any length except zero, which cannot be normalised. The returned index
    // stays valid because vertices are only ever appended.
    std::uint32_t vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        vertices_.push_back(MeshVertex{position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = vertices_[a].position;
        const Vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        // Poles and cone points give zero-area triangles: nothing to draw.
        if (glm::dot(face, face) < 1e-14f) return;
        const Vec3 normals = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
        // The cross product depends on the order of a, b, c; if it points against the summed
        // normals, swapping two corners reverses it. With normals +z, corners (0,0), (0,1), (1,0)
        // give a cross of −z and are swapped.
        if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // Corners must follow the outline in order, in either direction, because the split runs along
    // the diagonal from a to c. If one side has shrunk to a point, one half is dropped and the
    // other still closes the surface.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    /// A flat rectangle: `up` is its half extent upwards, `half_width` its half
    /// extent to the right (normal × up, the right as seen from outside).
    void face(const Vec3& centre, const Vec3& normal, const Vec3& up, float half_width) {
        const Vec3 right = glm::normalize(glm::cross(normal, up)) * half_width;
        // C++ leaves the order of these four vertex() calls open, so the corners may be stored in
        // any order; quad() relies only on the indices they return.
        quad(vertex(centre - right - up, normal, {0, 0}), vertex(centre + right - up, normal, {1, 0}),
             vertex(centre + right + up, normal, {1, 1}), vertex(centre - right + up, normal, {0, 1}));
    }

    /// A flat disc of `radius` at height `y` facing +y or −y.
    void disc(float radius, float y, float facing, int segments) {
        const Vec3 normal(0.0f, facing, 0.0f);
        const std::uint32_t centre = vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        std::uint32_t previous = 0;
        // The loop includes i == segments, which repeats the first rim position and so closes the
        // fan. At i == 0 there is no previous rim vertex yet, hence the test before triangle().
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
            const Vec2 around(std::cos(angle), std::sin(angle));
            const std::uint32_t current =
                vertex({radius * around.x, y, radius * around.y}, normal, 0.5f + 0.5f * around);
            if (i > 0) triangle(centre, previous, current);
            previous = current;
        }
    }

    /// A point of a profile turned about the y axis: distance from the axis,
    /// height, and the normal in the (outwards, up) plane.
    struct ProfilePoint {
        float radial;
        float y;
        Vec2 normal;
    };

    /// The surface swept by turning the profile once about y.
    void revolve(const std::vector<ProfilePoint>& profile, int segments) {
        // Running length along the profile, later divided by the total to give v, so the texture
        // is spread by distance and not by point count. The profile must not be empty, since
        // back() is read below.
        std::vector<float> along(profile.size(), 0.0f);
        for (std::size_t j = 1; j < profile.size(); ++j) {
            along[j] = along[j - 1] + glm::length(Vec2(profile[j].radial - profile[j - 1].radial,
                                                       profile[j].y - profile[j - 1].y));
        }
        // Keeps the division for v finite when all profile points coincide, as with a radius of
        // zero.
        const float length = std::max(along.back(), 1e-6f);
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        const auto rows = static_cast<std::uint32_t>(profile.size());
        // One column more than there are segments: the last lies on the first but needs u = 1
        // instead of 0, or the texture would run backwards across the final segment.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = 2.0f * pi * u;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            for (std::size_t j = 0; j < profile.size(); ++j) {
                const ProfilePoint& point = profile[j];
                vertex({point.radial * c, point.y, point.radial * s},
                       {point.normal.x * c, point.normal.y, point.normal.x * s}, {u, along[j] / length});
            }
        }
        for (int i = 0; i < segments; ++i) {
            for (std::uint32_t j = 0; j + 1 < rows; ++j) {
                // Vertices are stored column by column, `rows` to each. With first = 0 and rows =
                // 2, segment 1 starts at here = 2 and next = 4, giving quad(2, 4, 5, 3).
                const std::uint32_t here = first + static_cast<std::uint32_t>(i) * rows + j;
                const std::uint32_t next = here + rows;
                quad(here, next, next + 1, here + 1);
            }
        }
    }

    /// Turns everything so far by a rotation (positions and normals).
    void rotate(const Quat& rotation) {
        // Affects only vertices already added, so it comes after the shape is complete. A rotation
        // keeps lengths and angles, so normals can be turned exactly like positions, and the
        // winding stays right.
        for (MeshVertex& v : vertices_) {
            v.position = rotation * v.position;
            v.normal = rotation * v.normal;
        }
    }

    // Moves the vectors out, so this is the builder's last call.
    MeshHandle build() { return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_)); }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

/// Points of a half circle arc from `from` to `to` radians (0 is outwards, π/2 up).
void add_arc(std::vector<MeshBuilder::ProfilePoint>& profile, float radius, float centre_y, float from, float to,
             int steps) {
    // Adds steps + 1 points, both ends included; `steps` must be at least 1 because it is the
    // divisor. Each normal is simply the direction from the arc's centre.
    for (int k = 0; k <= steps; ++k) {
        const float angle = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        profile.push_back({radius * direction.x, centre_y + radius * direction.y, direction});
    }
}

int at_least(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

// Each face gets its own four vertices, 24 in all, because a corner shared by three faces could
// not hold three different normals.
MeshHandle box_mesh(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    MeshBuilder builder;
    builder.face({h.x, 0, 0}, {1, 0, 0}, {0, h.y, 0}, h.z);
    builder.face({-h.x, 0, 0}, {-1, 0, 0}, {0, h.y, 0}, h.z);
    builder.face({0, h.y, 0}, {0, 1, 0}, {0, 0, h.z}, h.x);
    builder.face({0, -h.y, 0}, {0, -1, 0}, {0, 0, -h.z}, h.x);
    builder.face({0, 0, h.z}, {0, 0, 1}, {0, h.y, 0}, h.x);
    builder.face({0, 0, -h.z}, {0, 0, -1}, {0, h.y, 0}, h.x);
    return builder.build();
}

MeshHandle wedge_mesh(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    MeshBuilder builder;
    auto flat = [&builder](const Vec3& normal, std::initializer_list<std::pair<Vec3, Vec2>> corners) {
        std::vector<std::uint32_t> ids;
        for (const auto& [position, uv] : corners) ids.push_back(builder.vertex(position, normal, uv));
        if (ids.size() == 3) {
            builder.triangle(ids[0], ids[1], ids[2]);
        } else {
            builder.quad(ids[0], ids[1], ids[2], ids[3]);
        }
    };
    const Vec3 bl_front(-h.x, -h.y, -h.z), br_front(h.x, -h.y, -h.z), tr_front(h.x, h.y, -h.z);
    const Vec3 bl_back(-h.x, -h.y, h.z), br_back(h.x, -h.y, h.z), tr_back(h.x, h.y, h.z);
    flat({0, -1, 0}, {{bl_front, {0, 0}}, {br_front, {1, 0}}, {br_back, {1, 1}}, {bl_back, {0, 1}}});
    flat({1, 0, 0}, {{br_front, {0, 0}}, {br_back, {1, 0}}, {tr_back, {1, 1}}, {tr_front, {0, 1}}});
    // The slope runs along (size.x, size.y), so its perpendicular is (−size.y, size.x). A wedge 4
    // long and 3 high gives (−3, 4) / 5 = (−0.6, 0.8), pointing up and back.
    flat(glm::normalize(Vec3(-size.y, size.x, 0.0f)),
         {{bl_front, {0, 0}}, {tr_front, {1, 0}}, {tr_back, {1, 1}}, {bl_back, {0, 1}}});
    flat({0, 0, -1}, {{bl_front, {0, 0}}, {br_front, {1, 0}}, {tr_front, {1, 1}}});
    flat({0, 0, 1}, {{bl_back, {0, 0}}, {br_back, {1, 0}}, {tr_back, {1, 1}}});
    return builder.build();
}

MeshHandle cylinder_mesh(float radius, float height, int segments) {
    segments = at_least(segments, 3);
    const float half = height * 0.5f;
    MeshBuilder builder;
    // The side and the two discs each have their own rim vertices, which keeps the edge between
    // them sharp in the shading.
    builder.revolve({{radius, -half, {1, 0}}, {radius, half, {1, 0}}}, segments);
    builder.disc(radius, half, 1.0f, segments);
    builder.disc(radius, -half, -1.0f, segments);
    return builder.build();
}

MeshHandle sphere_mesh(float radius, int segments, int rings) {
    std::vector<MeshBuilder::ProfilePoint> profile;
    // The arc runs from the bottom pole to the top one. Each pole is a whole row of vertices in
    // one place, differing in u.
    add_arc(profile, radius, 0.0f, -pi / 2, pi / 2, at_least(rings, 2));
    MeshBuilder builder;
    builder.revolve(profile, at_least(segments, 3));
    return builder.build();
}

MeshHandle dome_mesh(float radius, int segments, int rings, float base) {
    std::vector<MeshBuilder::ProfilePoint> profile;
    // The arc starts where the sphere's height equals `base`: for radius 2 and base 1, asin(0.5) =
    // 30°, a rim about 1.73 from the axis. A negative base counts as 0, and a base above the
    // radius collapses the dome to its pole.
    const float lowest = radius > 0.0f ? std::asin(std::clamp(base / radius, 0.0f, 1.0f)) : 0.0f;
    add_arc(profile, radius, 0.0f, lowest, pi / 2, at_least(rings, 1));
    MeshBuilder builder;
    builder.revolve(profile, at_least(segments, 3));
    return builder.build();
}

MeshHandle capsule_mesh(float radius, float height, int segments) {
    segments = at_least(segments, 4);
    // Half the length between the caps' centres. Radius 0.5 and height 2 give 0.5, so the ends lie
    // at ±1. A height below twice the radius gives 0 and leaves a sphere, taller than asked for.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const int cap_steps = std::max(segments / 4, 2);
    std::vector<MeshBuilder::ProfilePoint> profile;
    add_arc(profile, radius, -straight, -pi / 2, 0.0f, cap_steps);
    add_arc(profile, radius, straight, 0.0f, pi / 2, cap_steps);
    MeshBuilder builder;
    builder.revolve(profile, segments);
    return builder.build();
}

MeshHandle cone_mesh(float radius, float height, int segments) {
    segments = at_least(segments, 3);
    const float half = height * 0.5f;
    // The side falls along (−radius, height), whose outward perpendicular is (height, radius).
    // Radius 3 and height 4 give (0.8, 0.6).
    const Vec2 slant = glm::normalize(Vec2(height, radius));
    MeshBuilder builder;
    builder.revolve({{radius, -half, slant}, {0.0f, half, slant}}, segments);
    builder.disc(radius, -half, -1.0f, segments);
    return builder.build();
}

MeshHandle torus_mesh(float ring_radius, float tube_radius, int segments, int sides) {
    std::vector<MeshBuilder::ProfilePoint> profile;
    const int steps = at_least(sides, 3);
    // The last point repeats the first so the tube closes with v reaching 1. On the inner side
    // direction.x is negative, so the normals there point towards the axis.
    for (int k = 0; k <= steps; ++k) {
        const float angle = 2.0f * pi * static_cast<float>(k) / static_cast<float>(steps);
        const Vec2 direction(std::cos(angle), std::sin(angle));
        profile.push_back({ring_radius + tube_radius * direction.x, tube_radius * direction.y, direction});
    }
    MeshBuilder builder;
    builder.revolve(profile, at_least(segments, 3));
    // Turned about y it would lie flat; a quarter turn about x stands it in the xy plane.
    builder.rotate(glm::angleAxis(pi / 2, Vec3(1, 0, 0)));
    return builder.build();
}

MeshHandle quad_mesh(const Vec2& size) {
    MeshBuilder builder;
    // Normal −z crossed with up +y gives +x as right, so u grows towards +x and v towards +y.
    builder.face({0, 0, 0}, {0, 0, -1}, {0, size.y * 0.5f, 0}, size.x * 0.5f);
    return builder.build();
}

}  // namespace engine
