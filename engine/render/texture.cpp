#include "engine/render/texture.h"

#include <atomic>

namespace engine {

namespace {

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Texture::Texture(Bitmap bitmap, TextureWrap wrap, bool smooth)
    : bitmap_(std::move(bitmap)), wrap_(wrap), smooth_(smooth), id_(next_texture_id()) {}

}  // namespace engine
