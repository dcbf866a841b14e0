/*
 * Builds the list of things to draw from a tree of canvases, images and texts, and checks its
 * order, its contents and what is left out. The list runs from the bottom of the picture to the
 * top, and an item carries screen pixels, a clip rectangle and a colour already multiplied by the
 * groups above it. The last test turns to an image taking its size from the sprite registry.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class DrawList : public testing::UiFixture {
protected:
    std::vector<DrawItem> items;

    // Rebuilds the list into items before collecting the names, so a test can go on to inspect
    // items and find the same list there.
    std::vector<std::string> names() {
        ui.build_draw_list(items);
        std::vector<std::string> out;
        for (const DrawItem& item : items) out.push_back(item.object->name());
        return out;
    }
};

TEST_F(DrawList, CanvasesBySortOrderThenTreeOrder) {
    Object& panel = ui::panel(root, "Panel");
    ui::image(panel, "A", ui::fill());
    // Plain is an object without a graphic or a rectangle of its own. It adds no item, but the
    // walk must pass through it to reach A1, which comes after A and before B.
    ui::image(panel.world().create("Plain", &panel), "A1", ui::fill());
    ui::image(root, "B", ui::fill());
    Canvas& overlay = ui::canvas(engine.world(), "Overlay", 5);
    ui::image(overlay.object(), "Top", ui::fill());
    // Created last but sorted at -5, below the fixture's canvas, so its image has to come first in
    // the list.
    Canvas& backdrop = ui::canvas(engine.world(), "Backdrop", -5);
    ui::image(backdrop.object(), "Bottom", ui::fill());
    EXPECT_THAT(names(), ElementsAre("Bottom", "A", "A1", "B", "Top"));
    EXPECT_EQ(items.front().canvas, &backdrop) << "each item names its root canvas";
}

// Apart from Shown, each image or text is hidden for a different reason: disabled, inactive,
// clear, faded by its group, empty, without height, or outside its mask. A name that turns up in
// the list points straight at the rule that failed.
TEST_F(DrawList, HiddenThingsAreLeftOut) {
    ui::image(root, "Shown", ui::fill());
    ui::image(root, "Disabled", ui::fill()).set_enabled(false);
    ui::image(root, "Inactive", ui::fill()).object().set_active(false);
    ui::image(root, "Clear", ui::fill(), {}, Vec4(1, 1, 1, 0));
    ui::image(root, "Faded", ui::fill()).object().add_component<CanvasGroup>().set_alpha(0.0f);
    ui::text(root, "EmptyText", ui::fill(), "");
    ui::image(root, "Flat", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(100, 0)));
    Object& mask = ui::panel(root, "Mask", ui::at(Vec2(0.0f), Vec2(0.0f), Vec2(100, 100)));
    mask.add_component<RectMask>();
    // The image spans 500 to 550 each way and the mask just 0 to 100, so nothing of it is left
    // after clipping.
    ui::image(mask, "OutsideMask", ui::at(Vec2(0.0f), Vec2(500, 500), Vec2(50, 50)));
    EXPECT_THAT(names(), ElementsAre("Shown"));
}

TEST_F(DrawList, ItemsCarryPixelsColourTimesGroupsAndTheirContent) {
    // This screen gives a scale of 2/3, so canvas units and pixels differ and a missing conversion
    // shows. The mask's 600 by 300 units become a clip of 400 by 200 pixels, and the image's 300
    // by 150 become 200 by 100.
    ui.set_screen_size(Vec2(1280, 720));
    ui.sprites().add("lock", Vec2(64, 64), "atlas/lock");
    Object& group_outer = ui::panel(root, "Outer");
    group_outer.add_component<CanvasGroup>().set_alpha(0.5f);
    Object& group_inner = ui::panel(group_outer, "Inner");
    group_inner.add_component<CanvasGroup>().set_alpha(0.5f);
    Object& mask = ui::panel(group_inner, "Mask", ui::at(Vec2(0, 1), Vec2(0.0f), Vec2(600, 300)));
    mask.add_component<RectMask>();
    ui::image(mask, "Lock", ui::at(Vec2(0, 1), Vec2(30, -30), Vec2(300, 150)), "lock", Vec4(1, 0.5f, 0.25f, 0.8f));
    ui::image(mask, "Unknown", ui::fill(), "no_such_sprite");
    ui::text(mask, "Caption", ui::fill(), "Level 3", 48, TextAlignment::upper_left);

    ui.build_draw_list(items);
    ASSERT_EQ(items.size(), 3u);
    const DrawItem& lock = items[0];
    EXPECT_EQ(lock.kind, DrawKind::image);
    // Canvas (30, 1080 − 30) is the box's top-left corner; at 2/3 pixel per unit that is screen (20, 20).
    EXPECT_TRUE(testing::near(lock.rect, UiRect{Vec2(20, 20), Vec2(200, 100)})) << "screen pixels, top-left, y down";
    EXPECT_TRUE(testing::near(lock.clip, UiRect{Vec2(0, 0), Vec2(400, 200)})) << "clipped to the mask above";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lock.colour, Vec4(1, 0.5f, 0.25f, 0.2f), 1e-6f)))
        << "alpha 0.8 × 0.5 × 0.5, colour channels untouched";
    EXPECT_EQ(lock.sprite, "lock");
    EXPECT_EQ(lock.texture, "atlas/lock") << "the registry's texture key";
    EXPECT_EQ(items[1].texture, "no_such_sprite") << "an unregistered sprite draws by its name";

    const DrawItem& caption = items[2];
    EXPECT_EQ(caption.kind, DrawKind::text);
    EXPECT_EQ(caption.text, "Level 3");
    EXPECT_NEAR(caption.font_size, 32.0f, 1e-4f) << "48 canvas units are 32 pixels at this screen";
    EXPECT_EQ(caption.alignment, TextAlignment::upper_left);
    EXPECT_TRUE(testing::near(caption.clip, caption.rect)) << "the text fills the mask";
}

TEST_F(DrawList, APlainMiddleIsCarriedOnlyWhereTheBordersKeepTheirSize) {
    // At this size one canvas unit is one pixel, so the sizes below can be compared directly with
    // the sprite's border of 40. Two borders take 80: an image of 400 by 300 has room for them,
    // one of 60 by 60 does not.
    ui.set_screen_size(Vec2(1920, 1080));
    const PlainMiddle middle{Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 1)};
    ui.sprites().add("slab", Vec2(96, 96), {}, 40.0f, middle);
    ui::image(root, "Large", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(400, 300)), "slab");
    // Smaller than its two borders: they shrink, and what then lies inside them is no longer the plain part.
    ui::image(root, "Small", ui::at(Vec2(0.5f), Vec2(0.0f), Vec2(60, 60)), "slab");
    ui.build_draw_list(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].plain_middle, middle);
    EXPECT_FALSE(items[1].plain_middle.has_value());
}

TEST_F(DrawList, NativeSizeComesFromTheRegistry) {
    // The recorder is set up before the calls that should log, so that the message about the
    // missing sprite is caught.
    LogRecorder log(engine.log());
    ui.sprites().add("selected_dot", Vec2(48, 32));
    Image& icon = ui::image(root, "Icon", ui::at(Vec2(0, 0), Vec2(100, 100), Vec2(10, 10)), "selected_dot");
    RectTransform& rect = *icon.object().get_component<RectTransform>();
    icon.set_native_size();
    EXPECT_TRUE(testing::near(rect.size(), Vec2(48, 32)));
    EXPECT_TRUE(testing::near(rect.position(), Vec2(100, 100))) << "the pivot stays put";

    // The size is already 48 by 32 from the first sprite, so an unknown name must leave that in
    // place and report it in the log instead of shrinking the image to nothing.
    icon.set_sprite("missing_dot");
    icon.set_native_size();
    EXPECT_TRUE(testing::near(rect.size(), Vec2(48, 32))) << "an unknown sprite leaves the size alone";
    EXPECT_TRUE(log.contains("Sprite missing_dot is not registered: Icon keeps its size"));
}

}  // namespace
}  // namespace engine
