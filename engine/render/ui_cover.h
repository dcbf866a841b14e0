#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"

namespace engine {

class Bitmap;
struct DrawItem;

/// How much of a UI texture is solid: every texel at least `inset` texels from each edge has full alpha.
struct TextureSolidity {
    int width = 0;
    int height = 0;
    /// -1 when no centre is solid.
    int inset = -1;
};

TextureSolidity measure_solidity(const Bitmap& bitmap);

using TextureSolidityMap = std::map<std::string, TextureSolidity, std::less<>>;

/// What is left of a rectangle around a hole in it: at most four rectangles, none overlapping.
struct PixelRectPieces {
    std::array<PixelRect, 4> rects{};
    int count = 0;
};

/// Where two rectangles meet; of zero width or height where they do not.
PixelRect overlap(const PixelRect& a, const PixelRect& b);

/// The parts of `whole` outside `hole`: the rows below and above it whole, and beside it the
/// rows it spans. Where the hole misses, `whole` itself.
PixelRectPieces pieces_outside(const PixelRect& whole, const PixelRect& hole);

/// The largest of `rects` by area, or null when there are none.
const PixelRect* largest(const std::vector<PixelRect>& rects);

/// Finds where the UI drawn over the cameras leaves nothing of them to see: where the layers
/// over a pixel let less than half a step of 8-bit colour through. Every layer counts there,
/// from veils to panels, in any order, since what shows through is the product of what each
/// lets through. The cameras need not draw there.
class UiCover {
public:
    /// Square cells the screen is judged in, in pixels; a cell counts only when a layer covers it whole.
    static constexpr int cell_pixels = 16;

    /// Replaces `hidden` with window rectangles (from the bottom left, as GL counts) of a
    /// `width` × `height` window that `items` (screen pixels, y down) hide. `solidity` keeps what
    /// is known of `textures`; a texture missing from it is measured when an item first draws it.
    /// `solids` takes the items that let nothing through where they are solid, with those pixels.
    void find_hidden(const std::vector<const DrawItem*>& items, const UiTextureMap& textures,
                     TextureSolidityMap& solidity, int width, int height, std::vector<PixelRect>& hidden,
                     std::vector<UiSolid>& solids);

private:
    // What each cell lets through; kept between frames, so a steady frame allocates nothing.
    std::vector<float> through_;
};

}  // namespace engine
