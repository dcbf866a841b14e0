#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

/// Where a view is drawn while the UI hides some of it. A software rasteriser shades a mesh's
/// fragments a block at a time before the depth test can fail them, so a panel over a good part
/// of the view costs as much as the picture it hides. When the largest rectangle the UI hides
/// covers at least a quarter of the view, the view is drawn as the bands around it instead (each
/// mesh sent once a band: a few thousand triangles more, hundreds of thousands of fragments fewer);
/// otherwise it is drawn whole and the depth fails what lies under the UI.
struct ViewParts {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    /// The view's parts to draw, one after another: the whole view, or the bands round `cut_out`.
    std::vector<PixelRect> parts;
    /// Which of the hidden rectangles the bands leave out, or `none`.
    std::size_t cut_out = none;

    /// Kept from frame to frame, so a steady frame allocates nothing.
    void find(const PixelRect& view, const std::vector<PixelRect>& hidden);
};

}  // namespace engine
