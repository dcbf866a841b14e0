#pragma once

#include <filesystem>

#include "engine/render/font_atlas.h"

namespace engine {

/// The atlas of `font_file` baked at `bake_pixel_height`, read from `cache_directory` when an
/// earlier run left one there for the same font bytes, size and baking (FontAtlas::bake_version),
/// and otherwise baked and left there for the next run. Baking is a large part of the launch, and
/// its result never changes for the same font. An empty directory bakes every time; a cache that
/// cannot be read or written only costs the bake.
FontAtlas cached_font_atlas(const std::filesystem::path& font_file, const std::filesystem::path& cache_directory,
                            float bake_pixel_height = 48.0f);

}  // namespace engine
