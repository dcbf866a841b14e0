#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace engine {

struct GlRenderOptions;

using UiTextureMap = std::map<std::string, TextureHandle, std::less<>>;

/// What draws a described frame: the GL backend on the desktop, the null one headless.
class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    /// False for a backend that shows nothing: the renderer then skips describing its frames.
    virtual bool draws() const = 0;
    virtual void draw(const RenderFrame& frame, const UiTextureMap& ui_textures) = 0;
    /// The last drawn picture, rows from the top; none when nothing is drawn.
    virtual std::optional<Bitmap> read_frame() = 0;
    /// Returns once everything asked for so far has been drawn.
    virtual void finish() = 0;
};

std::unique_ptr<RenderBackend> make_null_backend();
std::unique_ptr<RenderBackend> make_gl_backend(const GlRenderOptions& options);

}  // namespace engine
