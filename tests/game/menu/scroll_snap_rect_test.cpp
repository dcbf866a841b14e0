// The paged scroller on a small UI of its own: start-up, page icons, glides,
// the menu's locked buttons and page highlights, and drags by a finger.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/ui/ui.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/scroll_snap_rect.h"
#include "tests/support/case_names.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

using engine::Vec2;
using engine::ui::at;

// Builds a small paged scroller beside a menu controller and checks where its pages come to rest
// and which buttons, icons and highlights follow. The fixture sets everything up before the first
// frame, because the scroller lays itself out when that frame runs. Pages are turned by calls,
// clicks or simulated drags, and the tests then step time until the glide ends. Content positions
// follow from the width below: four pages make a strip of 3200 centred on its anchor, so page p
// rests at 1200 - 800 * p, from 1200 for the first to -1200 for the last.
constexpr float page_width = 800.0f;

// The defaults give a working pager with one icon per page. A test changes the one setting it is
// about.
struct PagerSettings {
    int pages = 4;
    int startingPage = 0;
    bool unselected_sprite = true;
    bool selected_sprite = true;
    int icons = 4;
};

/// Four pages of 800 on a menu controller with its group buttons and page highlights.
class Pager {
public:
    // Creates the menu, its highlights and buttons, then the scroller with its pages and icons.
    // The pager's fields are filled in after the component is added, which is early enough because
    // no frame has run yet. Tests may likewise change the scroller between construction and their
    // first step.
    explicit Pager(const PagerSettings& settings = {}) {
        engine::World& world = app.world();
        engine::World::BuildScope scope(world);
        menu = &world.create("MainMenuGame").add_component<MainMenuGame>();
        engine::Object& canvas = engine::ui::canvas(world, "Canvas").object();
        engine::ObjectRef* dots[] = {&menu->Dot1, &menu->Dot2, &menu->Dot3, &menu->Dot4};
        // The highlights start switched off, so one that is found on was lit by the code being
        // tested.
        for (int i = 0; i < 4; ++i) {
            *dots[i] = world.create(fmt::format("Dot{}", i + 1));
            (*dots[i])->set_active(false);
        }
        back = &engine::ui::button(canvas, "Back", at({0, 0}, {100, 100}, {100, 100}));
        next = &engine::ui::button(canvas, "Next", at({1, 0}, {-100, 100}, {100, 100}));
        // The same two buttons serve the menu and, further down, the pager. The menu side is seen
        // in whether they can be pressed, the pager side in whether they are active.
        menu->backButton = back;
        menu->nextButton = next;

        scroll = &engine::ui::scroll_rect(canvas, "Scroller", at({0.5f, 0.5f}, {0, 0}, {page_width, 400}), true, false);
        // Without inertia the content does not drift on after a release, so any later movement is
        // the pager's glide.
        scroll->set_inertia(false);
        engine::RectTransform& content = *scroll->content();
        // Centred across and stretched from bottom to top. With stretched anchors the size delta
        // is relative to the parent, which is why the expected height in the start test is 0.
        content.set_anchors({0.5f, 0.0f}, {0.5f, 1.0f});
        // All pages are created at the same spot, so the spread found later is the pager's own
        // layout.
        for (int i = 0; i < settings.pages; ++i) engine::ui::image(content.object(), fmt::format("Page{}", i), at({0.5f, 0.5f}, {0, 0}, {page_width, 400}));
        engine::Object& icons = engine::ui::panel(canvas, "Icons", at({0.5f, 0}, {0, 50}, {400, 50}));
        for (int i = 0; i < settings.icons; ++i) engine::ui::image(icons, fmt::format("Icon{}", i), at({0.5f, 0.5f}, {0, 0}, {10, 10}));
        // The two sprites differ in size from each other and from the 10 by 10 icons, so an icon's
        // size reveals which sprite was fitted to it.
        app.engine().require<engine::UiSystem>().sprites().add("dot", {20, 20});
        app.engine().require<engine::UiSystem>().sprites().add("dot_lit", {32, 32});

        pager = &scroll->object().add_component<ScrollSnapRect>();
        pager->startingPage = settings.startingPage;
        pager->prevButton = back->object();
        pager->nextButton = next->object();
        // When a setting is off the field keeps its default, which is how a missing sprite is set
        // up.
        if (settings.unselected_sprite) pager->unselectedPage = "dot";
        if (settings.selected_sprite) pager->selectedPage = "dot_lit";
        pager->pageSelectionIcons = icons;
        icon_parent = icons;
    }

    float content_x() const { return scroll->content()->anchored_position().x; }
    engine::Image& icon(int index) const { return *icon_parent->child(static_cast<std::size_t>(index))->get_component<engine::Image>(); }
    // Writes the highlights as four digits in page order, so "0010" means that only the third one
    // is on.
    std::string dots() const {
        std::string out;
        for (const engine::ObjectRef* dot : {&menu->Dot1, &menu->Dot2, &menu->Dot3, &menu->Dot4}) out += (*dot)->active_self() ? '1' : '0';
        return out;
    }
    /// Interactable states of the menu's back and next buttons, as "back next".
    std::string buttons() const { return fmt::format("{} {}", back->interactable() ? 1 : 0, next->interactable() ? 1 : 0); }
    // Steps frames until the pager stops gliding, for 3 seconds at most. A failed assertion here
    // leaves only this helper, and the calling test goes on to its next check.
    void glide_to_rest() {
        ASSERT_TRUE(app.step_until([&] { return !pager->gliding(); }, 3.0)) << "the glide should come to rest";
    }

    // Declared first and so destroyed last: the pointers below refer to objects that live in this
    // app's world.
    harness::GameApp app;
    MainMenuGame* menu = nullptr;
    engine::Button* back = nullptr;
    engine::Button* next = nullptr;
    engine::ScrollRect* scroll = nullptr;
    ScrollSnapRect* pager = nullptr;
    engine::ObjectRef icon_parent;
};

TEST(ScrollSnapRectStart, LaysOutThePagesAndShowsTheStartingPage) {
    Pager pager;
    pager.app.step_frames(1);
    EXPECT_EQ(pager.pager->pageCount(), 4);
    EXPECT_EQ(pager.pager->_currentPage, 0);
    // Half of the three page steps: 3 * 800 / 2 = 1200 puts the first page in the middle of the
    // view.
    EXPECT_EQ(pager.content_x(), 1200.0f);
    EXPECT_EQ(pager.scroll->content()->size_delta(), Vec2(3200.0f, 0.0f));
    const engine::Object& content = pager.scroll->content()->object();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(content.child(static_cast<std::size_t>(i))->get_component<engine::RectTransform>()->local_position().x,
                  -1200.0f + 800.0f * static_cast<float>(i));
    }
    EXPECT_EQ(ScrollSnapRect::Instance.get(), pager.pager);
}

TEST(ScrollSnapRectStart, AStartingPageOutsideThePagesIsClamped) {
    // Page 7 becomes 3 and rests at 1200 - 2400 = -1200, while page -2 becomes 0 and rests at
    // 1200.
    for (const auto& [starting, expected] : {std::pair{7, 3}, std::pair{-2, 0}}) {
        PagerSettings settings;
        settings.startingPage = starting;
        Pager pager(settings);
        pager.app.step_frames(1);
        EXPECT_EQ(pager.pager->_currentPage, expected) << "starting page " << starting;
        EXPECT_EQ(pager.content_x(), 1200.0f - 800.0f * static_cast<float>(expected));
    }
}

TEST(ScrollSnapRectStart, BothDirectionsOrNeitherWarnAndPageHorizontally) {
    Pager pager;
    // The scroller was built as horizontal only, so this turns both directions on. It must happen
    // before the first frame, when the setting is examined.
    pager.scroll->set_vertical(true);
    pager.app.step_frames(1);
    EXPECT_EQ(pager.app.log().count("Confusing setting of horizontal/vertical direction. Default set to horizontal."), 1u);
    EXPECT_EQ(pager.content_x(), 1200.0f);
}

TEST(PageIcons, TheCurrentPagesIconIsLitAtItsNativeSize) {
    Pager pager;
    pager.app.step_frames(1);
    EXPECT_EQ(pager.icon(0).sprite(), "dot_lit");
    EXPECT_EQ(pager.icon(0).object().get_component<engine::RectTransform>()->size(), Vec2(32.0f));
    // An icon gets the unselected sprite when its page is left, not at the start, so this one has
    // neither sprite until its page is reached.
    EXPECT_EQ(pager.icon(1).sprite(), "");
    pager.pager->NextScreen();
    pager.glide_to_rest();
    EXPECT_EQ(pager.icon(0).sprite(), "dot");
    EXPECT_EQ(pager.icon(0).object().get_component<engine::RectTransform>()->size(), Vec2(20.0f));
    EXPECT_EQ(pager.icon(1).sprite(), "dot_lit");
}

TEST(PageIcons, WithOneSpriteThereAreNoIconsAndNoWarning) {
    PagerSettings settings;
    settings.unselected_sprite = false;
    Pager pager(settings);
    pager.app.step_frames(1);
    EXPECT_EQ(pager.icon(0).sprite(), "");
    EXPECT_FALSE(pager.app.log().contains("Different count of pages and selection icons - will not show page selection"));
}

TEST(PageIcons, ThreeIconsForFourPagesWarnOnceAndShowNone) {
    PagerSettings settings;
    settings.icons = 3;
    Pager pager(settings);
    pager.app.step_frames(1);
    // Turning a page after the start shows that the warning is not repeated and that no icon is
    // lit by the turn either.
    pager.pager->NextScreen();
    pager.glide_to_rest();
    EXPECT_EQ(pager.app.log().count("Different count of pages and selection icons - will not show page selection"), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pager.icon(i).sprite(), "");
}

TEST(PageGlide, StopsExactlyOnThePageAndANextStepOnTheLastPageStaysThere) {
    Pager pager;
    pager.app.step_frames(1);
    pager.pager->LerpToPage(3);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), -1200.0f);
    EXPECT_EQ(pager.scroll->velocity(), Vec2(0.0f));
    // A step past the end keeps the page number at 3, and the content must still be at rest in the
    // same place afterwards.
    pager.pager->NextScreen();
    EXPECT_EQ(pager.pager->_currentPage, 3);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), -1200.0f);
}

TEST(PageGlide, TheScrollersOwnButtonsTurnThePagesAndHideAtTheEnds) {
    Pager pager;
    pager.app.step_frames(1);
    harness::GameApp& app = pager.app;
    engine::UiSystem& ui = app.engine().require<engine::UiSystem>();
    ASSERT_TRUE(ui.click(pager.next->object()));
    EXPECT_EQ(pager.pager->_currentPage, 1);
    EXPECT_TRUE(pager.back->object().active_self()) << "past the first page the previous button is up";
    // Turning to page 1 locks both buttons for a second, so the back button can only be clicked
    // once that has passed.
    app.step_seconds(1.1);
    ASSERT_TRUE(ui.click(pager.back->object()));
    EXPECT_EQ(pager.pager->_currentPage, 0);
    EXPECT_FALSE(pager.back->object().active_self()) << "on the first page there is no previous button";
    EXPECT_TRUE(pager.next->object().active_self());
}

// One page step with the button states around it. The strings use the format of the fixture's
// buttons(), where 1 means the button can be pressed.
struct TurnCase {
    const char* name;
    int from;
    bool next;
    int to;
    /// The menu's buttons just after the step, and a second later: "back next".
    const char* during;
    const char* after;
};

class MenuButtonsDuringATurn : public testing::TestWithParam<TurnCase> {};

TEST_P(MenuButtonsDuringATurn, LockAndComeBackByThePageReached) {
    const TurnCase& turn = GetParam();
    PagerSettings settings;
    settings.startingPage = turn.from;
    Pager pager(settings);
    pager.app.step_frames(1);
    // Both buttons are enabled first, so the states read after the step show what the step itself
    // did.
    pager.back->set_interactable(true);
    pager.next->set_interactable(true);
    if (turn.next) {
        pager.pager->NextScreen();
    } else {
        pager.pager->PreviousScreen();
    }
    EXPECT_EQ(pager.pager->_currentPage, turn.to);
    EXPECT_EQ(pager.buttons(), turn.during);
    // The checks fall at 0.95 and 1.05 seconds, on either side of the end of the one-second lock.
    pager.app.step_seconds(0.95);
    EXPECT_EQ(pager.buttons(), turn.during) << "the lock lasts a second";
    pager.app.step_seconds(0.1);
    EXPECT_EQ(pager.buttons(), turn.after);
}

// A step locks both buttons, except for the step forward to page 2. Afterwards back is off on page
// 0 and next is off on page 3. Stepping back on the first page still locks them although the page
// does not change.
INSTANTIATE_TEST_SUITE_P(Turns, MenuButtonsDuringATurn,
                         testing::Values(TurnCase{"NextToPage1", 0, true, 1, "0 0", "1 1"},
                                         TurnCase{"NextToPage2LocksNothing", 1, true, 2, "1 1", "1 1"},
                                         TurnCase{"NextToTheLastPage", 2, true, 3, "0 0", "1 0"},
                                         TurnCase{"PreviousToPage2Locks", 3, false, 2, "0 0", "1 1"},
                                         TurnCase{"PreviousToTheFirstPage", 1, false, 0, "0 0", "0 1"},
                                         TurnCase{"PreviousOnTheFirstPage", 0, false, 0, "0 0", "0 1"}),
                         harness::NamedCase());

TEST(PageHighlights, FollowThePageOneAndAHalfSecondsLaterAndGoOffWhileDragging) {
    Pager pager;
    pager.app.step_frames(1);
    EXPECT_EQ(pager.dots(), "0000");
    pager.app.step_seconds(1.5);
    EXPECT_EQ(pager.dots(), "1000");
    // Two quick steps reach page 2 while the first step's highlight is still pending. Only the
    // third highlight may be on at the end.
    pager.pager->NextScreen();
    pager.pager->NextScreen();
    pager.app.step_seconds(1.6);
    EXPECT_EQ(pager.dots(), "0010");
    // Every drag notification puts them out (the highlight routines light them again later).
    pager.pager->on_drag(engine::PointerEvent{});
    EXPECT_EQ(pager.dots(), "0000") << "a drag switches every highlight off";
}

TEST(PageDrag, AQuickShortSwipeTurnsOnePage) {
    Pager pager;
    pager.app.step_frames(1);
    // 150 units in about a tenth of a second.
    ASSERT_TRUE(pager.app.engine().require<engine::UiSystem>().drag(*pager.scroll, {-150.0f, 0.0f}, 5));
    // 150 units is well under half a page, so the nearest page is still 0. It is the speed of the
    // swipe that turns the page.
    EXPECT_EQ(pager.pager->_currentPage, 1);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), 400.0f);
}

TEST(PageDrag, TheSameSwipeMadeSlowlySettlesBackOnTheNearestPage) {
    Pager pager;
    pager.app.step_frames(1);
    // 150 units over half a second.
    ASSERT_TRUE(pager.app.engine().require<engine::UiSystem>().drag(*pager.scroll, {-150.0f, 0.0f}, 30));
    // The distance matches the quick swipe, but over 30 steps it no longer counts as one, and the
    // nearest page decides.
    EXPECT_EQ(pager.pager->_currentPage, 0);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), 1200.0f);
}

TEST(PageDrag, ASlowLongDragSettlesOnThePageItReached) {
    Pager pager;
    pager.app.step_frames(1);
    // The drag carries the content from 1200 to about -100. Page 2 at -400 is 300 away and page 1
    // at 400 is 500 away, so it settles on page 2.
    ASSERT_TRUE(pager.app.engine().require<engine::UiSystem>().drag(*pager.scroll, {-1300.0f, 0.0f}, 40));
    EXPECT_EQ(pager.pager->_currentPage, 2);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), -400.0f);
}

TEST(PageDrag, ADragStopsAGlideWhereItIs) {
    Pager pager;
    pager.app.step_frames(1);
    pager.pager->LerpToPage(3);
    // Three frames are few enough that the glide is still under way, which the next line confirms
    // before the drag is made.
    pager.app.step_frames(3);
    ASSERT_TRUE(pager.pager->gliding());
    pager.app.engine().require<engine::UiSystem>().drag(*pager.scroll, {-40.0f, 0.0f}, 4);
    // The short drag settles on whatever page is nearest where the glide was cut off.
    const int settled = pager.pager->_currentPage;
    // Where the glide is cut off depends on its speed, so no page is named. It must not be the old
    // target, and the resting place is worked out from the page that was chosen.
    EXPECT_NE(settled, 3);
    pager.glide_to_rest();
    EXPECT_EQ(pager.content_x(), 1200.0f - 800.0f * static_cast<float>(settled));
}

}  // namespace
}  // namespace game
