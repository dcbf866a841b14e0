/*
 * A backend that draws nothing: it accepts frames and ignores them, reports through draws() that
 * it does not draw, and has no frame to read back.
 */
#include "engine/render/render_backend.h"

namespace engine {

namespace {

class NullBackend final : public RenderBackend {
public:
    bool draws() const override { return false; }
    void draw(const RenderFrame& /*frame*/, const UiTextureMap& /*ui_textures*/) override {}
    std::optional<Bitmap> read_frame() override { return std::nullopt; }
    void finish() override {}
};

}  // namespace

std::unique_ptr<RenderBackend> make_null_backend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
