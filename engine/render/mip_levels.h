#pragma once

#include "engine/render/bitmap.h"

namespace engine {

/// The next level of a mipmap chain: half the size each way (never below one pixel), each pixel
/// the bilinear sample at its centre, as GL's own mipmap generation makes it. Made on the CPU, a
/// software rasteriser compiles no blit shaders for it.
Bitmap half_size(const Bitmap& level);

}  // namespace engine
