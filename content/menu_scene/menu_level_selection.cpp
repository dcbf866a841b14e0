// The level selection: twenty tombstones in four pages of five on the paged
// scroller, the page buttons and icons, and the confirm and back buttons.
#include <fmt/format.h>

#include "content/level_scene/level_sprites.h"
#include "content/level_scene/level_ui_kit.h"
#include "content/menu_scene/menu_scene.h"
#include "content/menu_scene/menu_sprites.h"
#include "content/menu_scene/menu_ui_kit.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"

namespace content {

namespace {

using engine::ui::at;
using engine::ui::fill;
using engine::Vec2;
using level_ui::labelled_button;
using menu_ui::on_click_call;
using M = game::MainMenuGame;

// Integer division: twenty levels at five a page give 4, and a remainder would be dropped along
// with its levels. The pager has four Dot fields to fill, so the result must not exceed 4.
constexpr int page_count = menu_level_count / menu_levels_per_page;
// Wide enough for a full row: five buttons span 4 * 300 + 200 = 1400, which leaves 100 free at
// each side.
const Vec2 viewport_size{1600.0f, 540.0f};
/// A tombstone's picture is 4 wide to 5 high.
const Vec2 level_button_size{200.0f, 250.0f};
// Measured from centre to centre, so buttons 200 wide stand 100 apart.
constexpr float level_button_spacing = 300.0f;

/// Level button `index`: its badge, child 0 the highlight, child 1 the lock, then its caption.
engine::Button& add_level_button(engine::Object& page, M& menu, int index, float x) {
    engine::Button& button = engine::ui::button(page, fmt::format("LevelButton{}", index + 1),
                                                at({0.5f, 0.5f}, {x, -10}, level_button_size), level_sprite::badge(index + 1));
    // Created before the lock so that it becomes child 0; adding another child ahead of either
    // would shift both positions. The negative inset lets it reach 12 beyond the button's edges.
    engine::Image& highlight = engine::ui::image(button.object(), "Highlight", fill(-12.0f), menu_sprite::highlight);
    highlight.set_raycast_target(false);
    highlight.object().set_active(false);
    // The lock marker: the stone veiled, a padlock on its corner.
    engine::Image& lock = engine::ui::image(button.object(), "Lock", fill(), menu_sprite::lock_veil);
    lock.set_raycast_target(false);
    // The padlock is a child of the veil, not of the button, so it is hidden together with the
    // veil and leaves the button's child order alone.
    engine::ui::image(lock.object(), "Padlock", at({1.0f, 0.0f}, {-15, 45}, {100, 100}), menu_sprite::lock).set_raycast_target(false);
    engine::ui::text(button.object(), "Caption", at({0.5f, 0.0f}, {0, -40}, {260, 60}), fmt::format("LEVEL {}", index + 1), 38.0f);
    // Locked until the unlocking pass opens it.
    button.set_interactable(false);
    // The index is zero-based while name, badge and caption count from one: the button marked
    // LEVEL 1 reports 0.
    on_click_call(button, menu, [index](M& controller) {
        controller.TapSound_Func();
        controller.OnLevelClick(index);
    });
    return button;
}

// Builds one page with its glow, caption and row of buttons, and returns the glow so that the
// caller can store it as the page's Dot. Pages must be added in order, because the captions and
// buttons are appended to the menu's lists as they are made.
engine::Object& add_page(engine::Object& content, M& menu, int page_index) {
    engine::Object& page = engine::ui::panel(content, fmt::format("Page{}", page_index + 1), at({0.5f, 0.5f}, {0, 0}, viewport_size));
    // The page's highlight: a glow under its row that lights once the page has settled.
    engine::Image& glow = engine::ui::image(page, fmt::format("Dot{}", page_index + 1), at({0.5f, 0.5f}, {0, -40}, {1500, 520}),
                                            menu_sprite::page_glow);
    glow.set_raycast_target(false);
    glow.object().set_active(false);
    // The level group: the page's caption, which the group buttons switch.
    const int first = page_index * menu_levels_per_page + 1;
    engine::Text& group = engine::ui::text(page, fmt::format("LevelGroup{}", page_index + 1), at({0.5f, 1.0f}, {0, -45}, {900, 60}),
                                           fmt::format("LEVELS {} - {}", first, first + menu_levels_per_page - 1), 44.0f);
    group.set_colour(level_ui::title_colour);
    // Despite its name, this list holds one caption per page, not the level buttons, which go into
    // allButtons below.
    menu.allButtonsObjects.push_back(group.object());
    for (int slot = 0; slot < menu_levels_per_page; ++slot) {
        // Centres the row on the page: slots 0 to 4 land at -600, -300, 0, 300 and 600.
        const float x = (static_cast<float>(slot) - 0.5f * static_cast<float>(menu_levels_per_page - 1)) * level_button_spacing;
        // Page 2, slot 3 gives index 13, the button marked LEVEL 14. A button's position in
        // allButtons is thus its level index, which the best-time lines rely on.
        menu.allButtons.emplace_back(&add_level_button(page, menu, page_index * menu_levels_per_page + slot, x));
    }
    return glow.object();
}

// At x 875 either way, a 130 wide arrow begins at 810, just outside the viewport's half width of
// 800.
engine::Button& add_arrow(engine::Object& panel, const char* name, float x, const char* sprite, M& menu, bool increment) {
    engine::Button& arrow = engine::ui::button(panel, name, at({0.5f, 0.5f}, {x, 130}, {130, 130}), sprite);
    on_click_call(arrow, menu, [increment](M& controller) {
        controller.NextBack_FUnc();
        controller.NextLevelInterface(increment);
    });
    return arrow;
}

void add_pager(engine::Object& panel, M& menu) {
    engine::ScrollRect& scroll = engine::ui::scroll_rect(panel, "LevelScroller", at({0.5f, 0.5f}, {0, 130}, viewport_size), true, false);
    // The scroller glides the content itself; the scroll view's own drift would fight it.
    scroll.set_inertia(false);
    engine::RectTransform& content = *scroll.content();
    // Anchored to the horizontal middle and stretched from bottom to top; with no size delta it
    // takes its parent's height and has no width of its own.
    content.set_anchors({0.5f, 0.0f}, {0.5f, 1.0f});
    content.set_size_delta({0.0f, 0.0f});
    engine::ObjectRef* dots[] = {&menu.Dot1, &menu.Dot2, &menu.Dot3, &menu.Dot4};
    // The glow returned for each page goes through the table into the matching Dot field.
    for (int page = 0; page < page_count; ++page) *dots[page] = add_page(content.object(), menu, page);

    engine::Button& back = add_arrow(panel, "LevelsBackButton", -875.0f, menu_sprite::arrow_left, menu, false);
    engine::Button& next = add_arrow(panel, "LevelsNextButton", 875.0f, menu_sprite::arrow_right, menu, true);
    // The first page has no page before it.
    back.set_interactable(false);
    back.object().set_active(false);
    menu.backButton = &back;
    menu.nextButton = &next;

    engine::Object& icons = engine::ui::panel(panel, "PageSelectionIcons", at({0.5f, 0.5f}, {0, -200}, {400, 60}));
    for (int page = 0; page < page_count; ++page) {
        // Four icons 70 apart, centred: x is -105, -35, 35 and 105.
        const float x = (static_cast<float>(page) - 0.5f * static_cast<float>(page_count - 1)) * 70.0f;
        engine::ui::image(icons, fmt::format("PageIcon{}", page + 1), at({0.5f, 0.5f}, {x, 0}, {28, 28}), menu_sprite::page_icon)
            .set_raycast_target(false);
    }

    // The pager sits on the scroll view's own object. It is given the same arrows as the menu
    // controller, so both hold references to them.
    auto& pager = scroll.object().add_component<game::ScrollSnapRect>();
    pager.prevButton = back.object();
    pager.nextButton = next.object();
    // The same sprite the icons start with, so an icon that is no longer current can return to its
    // first look.
    pager.unselectedPage = menu_sprite::page_icon;
    pager.selectedPage = menu_sprite::page_icon_current;
    pager.pageSelectionIcons = icons;
}

}  // namespace

// Builds the screen hidden; the bike panel's ride button brings it up. It must run before that
// panel is built, which needs LevelSelection to be set.
void add_menu_level_selection(engine::Object& canvas, M& menu) {
    engine::Object& panel = engine::ui::panel(canvas, "LevelSelection");
    panel.set_active(false);
    menu.LevelSelection = panel;
    engine::ui::text(panel, "LevelSelectionTitle", at({0.5f, 1.0f}, {0, -80}, {1400, 110}), "CHOOSE A LEVEL", 84.0f)
        .set_colour(level_ui::title_colour);
    add_pager(panel, menu);
    // Must follow the pager, since it walks allButtons and would add no lines to an empty list.
    add_level_best_times(panel, menu);

    engine::Button& confirm = labelled_button(panel, "SelectButton", at({0.5f, 0.0f}, {260, 210}, {400, 120}), "RIDE!");
    // Nothing to ride until a level is marked.
    confirm.set_interactable(false);
    on_click_call(confirm, menu, [](M& controller) {
        controller.TapSound_Func();
        controller.SelectButtonForGameplay();
    });
    // Kept on the menu so that the controller can reach the button, which starts disabled.
    menu.SelectButton = &confirm;
    engine::Button& back = labelled_button(panel, "LevelSelectionBackButton", at({0.5f, 0.0f}, {-260, 210}, {400, 120}), "BACK", level_ui::Tone::quiet);
    // Leaving is handed over whole to the controller; unlike the bike panel's close button, no
    // listener here hides the panel.
    on_click_call(back, menu, [](M& controller) {
        controller.TapSound_Func();
        controller.LevelSelectionBackPressed();
    });
}

}  // namespace content
