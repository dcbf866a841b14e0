#pragma once

#include "engine/render/texture.h"

namespace content {

// Small textures painted in code for every riding scene, the same on every run: made once and
// shared, and painted only when first drawn.

/// Dark packed earth with pebbles, tiling.
engine::TextureHandle dirt_texture();
/// Packed, ridden clay with wheel-worn streaks along u: the riding surface.
engine::TextureHandle track_texture();
/// Weathered grey stone, tiling.
engine::TextureHandle stone_texture();
/// Yellow and black warning stripes, tiling along u.
engine::TextureHandle warning_stripes_texture();

}  // namespace content
