#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/bitmap.h"

namespace engine {

enum class TextureWrap { repeat, clamp };

/// An image for materials and UI sprites. It does not change once made;
/// backends key their GPU copies by id().
class Texture {
public:
    explicit Texture(Bitmap bitmap, TextureWrap wrap = TextureWrap::repeat, bool smooth = true);

    const Bitmap& bitmap() const { return bitmap_; }
    TextureWrap wrap() const { return wrap_; }
    /// Linear filtering with mipmaps; false gives hard pixels.
    bool smooth() const { return smooth_; }
    std::uint64_t id() const { return id_; }

private:
    Bitmap bitmap_;
    TextureWrap wrap_;
    bool smooth_;
    std::uint64_t id_;
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine
