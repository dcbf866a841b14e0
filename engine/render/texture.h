#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/render/bitmap.h"

namespace engine {

enum class TextureWrap { repeat, clamp };

/// An image for materials and UI sprites. It does not change once made;
/// backends key their GPU copies by id().
class Texture {
public:
    explicit Texture(Bitmap bitmap, TextureWrap wrap = TextureWrap::repeat, bool smooth = true);
    /// A `width` by `height` image painted on first use: a run that never draws it (headless) never
    /// pays for painting it. `paint` must give an image of that size.
    Texture(int width, int height, std::function<Bitmap()> paint, TextureWrap wrap = TextureWrap::repeat,
            bool smooth = true);

    /// Paints the image first if it has not been painted yet (or again, after let_go_of_pixels).
    const Bitmap& bitmap() const;
    /// Frees a painted image's pixels, for a backend that has copied them into memory of its own;
    /// bitmap() paints them again if asked. An image given whole is kept: it could not be made again.
    void let_go_of_pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrap wrap() const { return wrap_; }
    /// Linear filtering with mipmaps; false gives hard pixels.
    bool smooth() const { return smooth_; }
    std::uint64_t id() const { return id_; }

private:
    int width_;
    int height_;
    mutable std::function<Bitmap()> paint_;  // kept, so the pixels can be let go and painted again
    mutable std::mutex painting_;
    mutable bool painted_ = false;
    mutable Bitmap bitmap_;
    TextureWrap wrap_;
    bool smooth_;
    std::uint64_t id_;
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine
