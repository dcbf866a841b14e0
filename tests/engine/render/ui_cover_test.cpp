/*
 * Checks which parts of a scene the interface hides, so that they need not be drawn, and the
 * helpers that deal with the resulting rectangles. Tests build lists of draw items, plain
 * rectangles or nine-sliced panels, and pass them through hidden(), which supplies two small
 * textures and returns the hidden rectangles and, on request, the solid items. Draw items measure
 * y down from the top, whereas the pixel rectangles count it up from the bottom, hence the many
 * values of the form height minus something. The last tests cover cutting a hole out of a
 * rectangle and picking the largest one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/render/ui_cover.h"
#include "engine/ui/draw_item.h"

namespace engine {
namespace {

// Multiples of the 16-pixel cells, 20 across and 10 down, so no cell is cut by the screen's edge.
constexpr int width = 320;
constexpr int height = 160;

const Vec4 veil{0.0f, 0.0f, 0.0f, 0.55f};

// Clipped to the whole screen, so that the clip takes nothing off the rectangles used here.
DrawItem plain(UiRect rect, Vec4 colour) {
    DrawItem item;
    item.rect = rect;
    item.clip = UiRect{Vec2(0.0f), Vec2(width, height)};
    item.colour = colour;
    return item;
}

/// A 32-texel panel picture drawn nine-sliced with an 8-pixel border (8 texels).
DrawItem panel(UiRect rect, float alpha, std::string_view texture = "panel",
               std::optional<PlainMiddle> plain_middle = std::nullopt) {
    // White, so the picture keeps its colours and only alpha varies. The border is 8 pixels on
    // screen and 0.25 of the picture, which is 8 of its 32 texels, so border texels are drawn at
    // their own size.
    DrawItem item = plain(rect, Vec4(1.0f, 1.0f, 1.0f, alpha));
    item.sprite = texture;
    item.texture = texture;
    item.border = Vec2(8.0f);
    item.border_uv = Vec2(0.25f);
    item.plain_middle = plain_middle;
    return item;
}

/// Solid but for a soft rim `rim` texels wide.
Bitmap picture(int rim) {
    Bitmap bitmap(32, 32, Rgba8{200, 200, 200, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The smallest of the four distances to an edge is at most 15 in a picture of 32
            // texels, so a rim of 16 leaves no solid texel, while a rim of 0 makes the whole
            // picture solid.
            if (std::min({x, y, 31 - x, 31 - y}) < rim) bitmap.set_pixel(x, y, Rgba8{200, 200, 200, 100});
        }
    }
    return bitmap;
}

std::vector<PixelRect> hidden(const std::vector<DrawItem>& items, int rim = 3, std::vector<UiSolid>* solids = nullptr) {
    // Holds just these two names; the case that draws with "missing" relies on that.
    UiTextureMap textures;
    textures["panel"] = std::make_shared<Texture>(picture(rim));
    textures["hollow"] = std::make_shared<Texture>(picture(16));
    TextureSolidityMap solidity;
    // Pointers into the caller's items, which outlive the call. Their order gives the index that
    // UiSolid reports.
    std::vector<const DrawItem*> list;
    for (const DrawItem& item : items) list.push_back(&item);
    UiCover cover;
    std::vector<PixelRect> out;
    std::vector<UiSolid> solid_items;
    // A caller that doesn't ask for the solid items gets them collected in a local list that is
    // then dropped.
    cover.find_hidden(list, textures, solidity, width, height, out, solids ? *solids : solid_items);
    return out;
}

}  // namespace

// Stands in engine itself, between two unnamed namespaces: googletest finds it through the
// namespace of PixelRect, and that lookup doesn't reach into an unnamed one.
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace {

TEST(UiCover, MeasuresHowFarInATextureItsSolidCentreStarts) {
    EXPECT_EQ(measure_solidity(picture(0)).inset, 0);
    EXPECT_EQ(measure_solidity(picture(3)).inset, 3);
    EXPECT_EQ(measure_solidity(picture(16)).inset, -1) << "nothing solid at all";
    // Not square, so that a swap of width and height would show.
    const TextureSolidity measured = measure_solidity(Bitmap(40, 20, Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(measured.width, 40);
    EXPECT_EQ(measured.height, 20);
}

TEST(UiCover, HidesOnlyWhereTheLayersTogetherLetNextToNothingThrough) {
    const UiRect screen{Vec2(0.0f), Vec2(width, height)};
    // Cells are 16 pixels: a panel from (40, 24) to (280, 136) has its solid centre from (48, 32) to (272, 128).
    const UiRect big{Vec2(40.0f, 24.0f), Vec2(240.0f, 112.0f)};
    const UiRect small{Vec2(72.0f, 40.0f), Vec2(112.0f, 64.0f)};  // centre (80, 48) to (176, 96)
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        std::vector<PixelRect> expected;
        int rim = 3;
    };
    // What shows through a stack is the product of 1 - alpha over its layers. One panel over a
    // veil lets 0.03 × 0.45 = 0.0135 through, which still counts as visible; two of each let
    // through 0.0135 squared, about 0.0002, which counts as hidden. For the cells, the opaque
    // rectangle from (10, 20) to (70, 50) holds whole ones from x 16 to 64 and y 32 to 48, so its
    // bottom-up y is 160 - 48 = 112.
    const std::vector<Case> cases{
        {"a veil alone lets the scene through", {plain(screen, veil)}, {}},
        {"an opaque rectangle hides its whole cells, bottom-up",
         {plain(UiRect{Vec2(10.0f, 20.0f), Vec2(60.0f, 30.0f)}, Vec4(1.0f))},
         {PixelRect{16, height - 48, 48, 16}}},
        {"a panel of alpha 0.97 over a veil still shows a little",
         {plain(screen, veil), panel(big, 0.97f)}, {}},
        {"two such panels with their veils hide where both centres are",
         {plain(screen, veil), panel(big, 0.97f), plain(screen, veil), panel(small, 0.97f)},
         {PixelRect{80, height - 96, 96, 48}}},
        {"the order of the layers does not matter",
         {panel(small, 0.97f), plain(screen, veil), plain(screen, veil), panel(big, 0.97f)},
         {PixelRect{80, height - 96, 96, 48}}},
        {"an opaque panel hides its centre, not its soft rim",
         {panel(big, 1.0f)},
         {PixelRect{48, height - 128, 224, 96}}},
        {"a rim reaching the border leaves the centre unsolid (filtering bleeds it in)",
         {panel(big, 1.0f)}, {}, 8},
        {"a picture with no solid texel hides nothing", {panel(big, 1.0f, "hollow")}, {}},
        {"a texture the UI does not know hides nothing", {panel(big, 1.0f, "missing")}, {}},
        // A middle drawn from its declared colours is as solid as they are, whatever its picture.
        {"a solid plain middle hides though its picture has no solid texel",
         {panel(big, 1.0f, "hollow", PlainMiddle{Vec4(1.0f), Vec4(0.2f, 0.2f, 0.2f, 1.0f)})},
         {PixelRect{48, height - 128, 224, 96}}},
        {"a clear plain middle hides nothing though its picture is solid",
         {panel(big, 1.0f, "panel", PlainMiddle{})}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hidden(c.items, c.rim), c.expected) << c.what;
    }
}

TEST(UiCover, JoinsTheHiddenCellsIntoFewRectangles) {
    // An L of two opaque rectangles: two rectangles, none overlapping.
    const std::vector<DrawItem> items{plain(UiRect{Vec2(0.0f), Vec2(64.0f, 32.0f)}, Vec4(1.0f)),
                                      plain(UiRect{Vec2(0.0f, 32.0f), Vec2(32.0f, 32.0f)}, Vec4(1.0f))};
    // The upper part comes first although its y is larger, 128 against 96, as y counts from the
    // bottom. Twelve cells, 4 × 2 and 2 × 2, become two rectangles.
    const std::vector<PixelRect> expected{PixelRect{0, height - 32, 64, 32}, PixelRect{0, height - 64, 32, 32}};
    EXPECT_EQ(hidden(items), expected);
}

TEST(UiCover, NamesTheItemsThatLetNothingThroughWithThePixelsTheyFillWhole) {
    const UiRect screen{Vec2(0.0f), Vec2(width, height)};
    // Half a pixel off the grid: the centre from (48.5, 32.5) to (272.5, 128.5) fills 49..271 and 33..127 whole.
    const UiRect big{Vec2(40.5f, 24.5f), Vec2(240.0f, 112.0f)};
    const UiRect small{Vec2(72.0f, 40.0f), Vec2(112.0f, 64.0f)};
    std::vector<UiSolid> solids;
    // The opaque items are second and fourth in the list, so indices 1 and 3 are expected; the
    // returned rectangles aren't needed here.
    hidden({plain(screen, veil), panel(big, 1.0f), panel(small, 0.97f), plain(UiRect{Vec2(0.0f), Vec2(20.0f, 10.0f)}, Vec4(1.0f))},
           3, &solids);
    ASSERT_EQ(solids.size(), 2u) << "neither the veil nor the panel of alpha 0.97";
    EXPECT_EQ(solids[0].item, 1u);
    // Columns 49 to 271 are 223 and rows 33 to 127 are 95. Row 127 ends 128 below the top, which
    // gives a y of 160 - 128 = 32.
    EXPECT_EQ(solids[0].rect, (PixelRect{49, height - 128, 223, 95}));
    EXPECT_EQ(solids[1].item, 3u);
    // Only 10 pixels high, this item fills no whole cell, yet it is reported: solid items are
    // measured in pixels and not in cells.
    EXPECT_EQ(solids[1].rect, (PixelRect{0, height - 10, 20, 10}));
}

TEST(UiCover, TextNeverHides) {
    // Opaque and as large as the screen, so as a plain rectangle it would hide everything; the
    // kind alone makes the difference.
    DrawItem text = plain(UiRect{Vec2(0.0f), Vec2(width, height)}, Vec4(1.0f));
    text.kind = DrawKind::text;
    text.text = "words";
    EXPECT_TRUE(hidden({text}).empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct PiecesCase {
    const char* name;
    PixelRect hole;
    int pieces;
};

// Every pixel of the whole lies in exactly one piece or in the hole, and no piece pixel in the hole.
TEST(PiecesOutside, TileWhatTheHoleLeavesOfTheWholeExactlyOnce) {
    // Covers x 10 to 49 and y 20 to 49. A hole inside leaves a piece on each of its four sides,
    // and each side where the hole reaches or passes the edge saves one: the hole across the
    // bottom covers y up to 24 and leaves the single piece of y 25 to 49.
    const PixelRect whole{10, 20, 40, 30};
    const PiecesCase cases[] = {
        {"a hole inside", {20, 30, 10, 5}, 4},
        {"a hole on the left edge", {10, 30, 10, 5}, 3},
        {"a hole across the bottom", {0, 0, 100, 25}, 1},
        {"a hole over everything", {0, 0, 100, 100}, 0},
        {"a hole outside", {60, 20, 10, 10}, 1},
        {"a hole touching the right edge from outside", {50, 20, 10, 10}, 1},
    };
    for (const PiecesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRectPieces pieces = pieces_outside(whole, c.hole);
        EXPECT_EQ(pieces.count, c.pieces);
        const auto inside = [](const PixelRect& r, int x, int y) {
            return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        };
        // Scans well beyond the whole on each side, so that a piece reaching outside it is caught
        // as well.
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                int covering = 0;
                // A count and not a flag, so that overlapping pieces show as 2. Only the first
                // pieces.count entries are read.
                for (int i = 0; i < pieces.count; ++i) covering += inside(pieces.rects[static_cast<std::size_t>(i)], x, y);
                const int expected = inside(whole, x, y) && !inside(c.hole, x, y) ? 1 : 0;
                ASSERT_EQ(covering, expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(PiecesOutside, TheLargestRectangleIsTheOneOfMostPixels) {
    EXPECT_EQ(largest({}), nullptr);
    // Areas of 100, 120 and 110 pixels. The largest is neither first nor last nor the tallest, so
    // choosing by place or by height would fail.
    const std::vector<PixelRect> rects{{0, 0, 10, 10}, {0, 0, 30, 4}, {5, 5, 11, 10}};
    ASSERT_NE(largest(rects), nullptr);
    EXPECT_EQ(*largest(rects), (PixelRect{0, 0, 30, 4}));
}

}  // namespace
}  // namespace engine
