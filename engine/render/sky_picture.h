#pragma once

#include "engine/core/math.h"

namespace engine {

struct CameraView;
struct RenderSettings;

/// The sky's picture behind a camera. Its gradient, stars and moon depend only on which way the
/// camera looks (not where it stands), so it is painted a margin wider than the view and drawn
/// from there through the mapping of the view's pixels onto it: a camera that tilts as it follows
/// its bike turns a little every frame, and painting the stars for every pixel of every frame
/// was most of a ride's frame on a software rasteriser.
struct SkyPicture {
    /// From a direction in the world to the picture's clip space: the view's lens, widened by the
    /// margins, turned as the view was when the picture was painted.
    Mat4 direction_projection{0.0f};
    /// The widened lens alone: a picture serves only a view of its own pixel size.
    Mat4 lens{0.0f};
    Vec3 top{0.0f}, horizon{0.0f}, moon_direction{0.0f}, moon_colour{0.0f};
    float stars = 0.0f, moon_cosine = 0.0f;
    /// The picture's size: the view's and a margin on each side.
    int width = 0, height = 0;

    /// The picture to paint for `view` as it looks now, centred on it.
    static SkyPicture of(const RenderSettings& settings, const CameraView& view);

    /// Margins in pixels on each side, as a share of the view's size: room for the follow camera
    /// to tilt by about four degrees (and the view's corners to swing sideways with it) before
    /// the picture is painted again, at a third more texels than the view has.
    static constexpr float side_margin = 1.0f / 32.0f;
    static constexpr float top_margin = 1.0f / 10.0f;

    /// Whether this picture, painted earlier, still shows everything the view `wanted` was made
    /// for sees, at its pixel size and in its sky.
    bool serves(const SkyPicture& wanted, const CameraView& view) const;

    /// From the view's normalised device coordinates, on the far plane, to this picture's clip
    /// space: linear across the screen, so three corners of a triangle carry it.
    Mat4 from_view(const CameraView& view) const;
};

}  // namespace engine
