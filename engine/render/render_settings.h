#pragma once

#include "engine/core/math.h"

namespace engine {

/// Scene-wide look: the ambient light and the sky that cameras clearing to the sky show.
struct RenderSettings {
    /// Ambient light on surfaces facing up, and on those facing down; between them it blends.
    Vec3 ambient_sky{0.35f, 0.38f, 0.5f};
    Vec3 ambient_ground{0.12f, 0.1f, 0.1f};
    /// Sky colour straight up and at the horizon.
    Vec3 sky_top{0.02f, 0.03f, 0.09f};
    Vec3 sky_horizon{0.16f, 0.12f, 0.25f};
    /// How bright the stars are, 0 (none) to 1.
    float stars = 0.8f;
    /// The moon in the sky: the way to it from the viewer, its radius in degrees and its colour.
    Vec3 moon_direction{0.35f, 0.4f, 1.0f};
    float moon_radius_degrees = 2.2f;
    Vec3 moon_colour{0.95f, 0.93f, 0.82f};
};

}  // namespace engine
