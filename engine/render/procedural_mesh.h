#pragma once

#include "engine/render/mesh.h"

namespace engine {

// Shapes for level pieces, props and the bike, centred on the origin of their
// bounding box, in world units. Round shapes take how many segments go around
// them; more look smoother and cost more triangles.

MeshHandle box_mesh(const Vec3& size = Vec3(1.0f));
/// A ramp: rises from its −x end (height 0) to its +x end (full height), with
/// a flat bottom and a vertical back at +x.
MeshHandle wedge_mesh(const Vec3& size = Vec3(1.0f));
/// Axis along y.
MeshHandle cylinder_mesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
MeshHandle sphere_mesh(float radius = 0.5f, int segments = 24, int rings = 16);
/// A sphere's top above y = `base` (0 for its upper half, up to `radius`), open underneath: hills
/// rising out of the ground, without the part of them the ground would hide.
MeshHandle dome_mesh(float radius = 0.5f, int segments = 24, int rings = 8, float base = 0.0f);
/// Axis along y; `height` is the whole length, caps included (at least 2 × radius).
MeshHandle capsule_mesh(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// Base at −height/2, point at +height/2 along y: spikes.
MeshHandle cone_mesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A tyre: the ring lies in the xy plane, so it faces the side camera and rolls about z.
MeshHandle torus_mesh(float ring_radius = 0.5f, float tube_radius = 0.15f, int segments = 32, int sides = 12);
/// A flat rectangle in the xy plane facing −z (towards the side camera): backdrops.
MeshHandle quad_mesh(const Vec2& size = Vec2(1.0f));

}  // namespace engine
