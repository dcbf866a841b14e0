#pragma once

#include "engine/core/math.h"

namespace engine {

struct CameraView;
struct RenderSettings;

/// What the sky's picture behind a camera depends on: which way it looks (not where it stands),
/// its lens, the sky's gradient, stars and moon, and the picture's size.
struct SkyPicture {
    Mat4 inverse_direction_projection{0.0f};
    Vec3 top{0.0f}, horizon{0.0f}, moon_direction{0.0f}, moon_colour{0.0f};
    float stars = 0.0f, moon_cosine = 0.0f;
    int width = 0, height = 0;

    static SkyPicture of(const RenderSettings& settings, const CameraView& view);

    /// The same picture to well under a hundredth of a pixel. A camera carried along without
    /// turning rebuilds its view every frame with the last bits of its rotation changed, which
    /// must not cost a repaint.
    bool looks_like(const SkyPicture& other) const;
};

}  // namespace engine
