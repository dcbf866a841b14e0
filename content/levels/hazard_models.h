#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

/// A mesh placed inside a merged one: its own shape moved by `pose`.
struct MeshPart {
    engine::MeshHandle mesh;
    engine::Mat4 pose{1.0f};
};

/// One mesh of many parts, so a model with a single renderer vanishes whole
/// (a spent mine) and a row of spikes costs one draw.
engine::MeshHandle merge_meshes(const std::vector<MeshPart>& parts);

/// Translation, then Euler degrees (z, x, y), then scale.
engine::Mat4 pose(const engine::Vec3& at, const engine::Vec3& euler_degrees = engine::Vec3(0.0f),
                  const engine::Vec3& scale = engine::Vec3(1.0f));

/// The looks of the level's traps, made once per level and shared by every trap.
/// Each reads at a glance as what it is from the side camera.
struct HazardKit {
    /// Pale steel spikes and blades, catching the moonlight.
    engine::MaterialHandle steel;
    /// Black iron: mines' shells, gallows' fittings, plates.
    engine::MaterialHandle iron;
    /// Weathered wood of gallows and logs.
    engine::MaterialHandle wood;
    /// A mine's shell, glowing a warning red.
    engine::MaterialHandle mine;
    /// The green glow of a dead zone's pit.
    engine::MaterialHandle miasma;
    /// A platform's stone slab.
    engine::MaterialHandle slab;
    /// Arrow shafts and fletching.
    engine::MaterialHandle shaft, fletching;
    /// Eyes that blink, the moon, the mist band.
    engine::MaterialHandle eyes, moon, mist;
};
HazardKit hazard_kit();

// Meshes in each model's own frame, centred as the builders place them.

/// Spikes in three rows across the track, on a plate, from x 0 to `length`, `height` tall.
engine::MeshHandle spike_row_mesh(float length, float height);
/// A round mine 0.7 m across with studs all round, centred on its middle.
engine::MeshHandle mine_mesh();
/// The axe's arm hanging down from the pivot, `arm` long, with the blade at its end.
engine::MeshHandle axe_mesh(float arm);
/// An arrow 1.6 m long pointing up, centred on its middle.
engine::MeshHandle arrow_mesh();
/// A log lying along x, `length` long, studded with spikes.
engine::MeshHandle spiked_log_mesh(float length);
/// A toothed saw blade facing the side camera, `diameter` across.
engine::MeshHandle saw_blade_mesh(float diameter);
/// A dagger with a ring on its pommel, pointing up.
engine::MeshHandle kunai_mesh();
/// A bike for the cut scene's plinth, side-on: two wheels and a frame, about 2 m long.
engine::MeshHandle display_bike_mesh();

/// How far the axe's arm reaches from its pivot to the blade's tip, metres.
inline constexpr float axe_arm_length = 3.6f;
/// Height of the axe's pivot above the ground, metres: the blade's lowest point clears the ground by 0.5 m.
inline constexpr float axe_pivot_height = 4.4f;
/// The arrow's length, metres.
inline constexpr float arrow_length = 1.6f;

}  // namespace content
