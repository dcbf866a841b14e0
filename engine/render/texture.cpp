/*
 * Holds an image given whole or painted on demand under a lock, and gives each texture its own id.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Texture::Texture(Bitmap bitmap, TextureWrap wrap, bool smooth)
    : width_(bitmap.width()),
      height_(bitmap.height()),
      bitmap_(std::move(bitmap)),
      wrap_(wrap),
      smooth_(smooth),
      id_(next_texture_id()) {}

Texture::Texture(int width, int height, std::function<Bitmap()> paint, TextureWrap wrap, bool smooth)
    : width_(width), height_(height), paint_(std::move(paint)), wrap_(wrap), smooth_(smooth), id_(next_texture_id()) {}

const Bitmap& Texture::bitmap() const {
    // The lock is held while paint_ runs, so paint_ must not ask this same texture for its bitmap.
    std::lock_guard lock(painting_);
    if (!painted_ && paint_) {
        bitmap_ = paint_();
        assert(bitmap_.width() == width_ && bitmap_.height() == height_);
    }
    painted_ = true;
    return bitmap_;
}

void Texture::let_go_of_pixels() const {
    std::lock_guard lock(painting_);
    if (!paint_) return;
    // References handed out by bitmap() now see an empty image, so callers must be done with them.
    bitmap_ = Bitmap{};
    painted_ = false;
}

}  // namespace engine
