/*
 * Pages a scroll rectangle by keeping one content position for each page and moving the content to
 * one of them. Buttons and swipes both end in LerpToPage, which sets the target and the current
 * page at once, while on_frame_step moves the content there over the following frames. Starting a
 * drag cancels that glide, and ending it chooses the next target. Delayed routines then bring the
 * main menu's group buttons and page highlights into line with the current page, which they read
 * only after their wait.
 */
#include "game/menu/scroll_snap_rect.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "game/menu/main_menu_game.h"
#include "game/menu/snap_pages.h"
#include "game/scene_refs.h"

namespace game {

namespace {

// The glide ends within half a unit of its page.
constexpr float arrival_distance_squared = 0.25f;
// Both delays are in scaled seconds, so they stand still while the time scale is 0.
constexpr double button_lock_seconds = 1.0;
constexpr double highlight_delay_seconds = 1.5;
// The scroller's own next button stays up below this page, whatever the page count.
constexpr int next_button_page_limit = 5;

void set_interactable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* shown = button.get()) shown->set_interactable(interactable);
}

}  // namespace

void ScrollSnapRect::on_create() {
    if (!Instance) Instance = this;
}

// The steps build on each other: the page count comes from the content's children,
// SetPagePositions needs that count and the direction, SetPage needs the positions, and
// InitPageSelection decides whether there are icons to mark. Without a scroll rectangle or content
// the count stays 0.
void ScrollSnapRect::on_start() {
    engine::Object& own = object();
    _scrollRectComponent = own.get_component<engine::ScrollRect>();
    _scrollRectRect = own.get_component<engine::RectTransform>();
    engine::ScrollRect* scroll = _scrollRectComponent.get();
    _container = scroll ? scroll->content() : nullptr;
    const engine::RectTransform* container = _container.get();
    _pageCount = container ? static_cast<int>(container->object().child_count()) : 0;

    // Exactly one enabled axis decides the direction. Both, neither or no scroll rectangle at all
    // falls through to horizontal with a log line.
    if (scroll && scroll->horizontal() && !scroll->vertical()) {
        _horizontal = true;
    } else if (scroll && !scroll->horizontal() && scroll->vertical()) {
        _horizontal = false;
    } else {
        engine().log().info("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    if (_showPageSelection) SetPageSelection(startingPage);

    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the
    // scroller is gone finds an empty handle and does nothing.
    const engine::Ref<ScrollSnapRect> self = this;
    if (auto* next = component_of<engine::Button>(nextButton)) {
        next->on_click().add_listener([self] {
            if (ScrollSnapRect* scroller = self.get()) scroller->NextScreen();
        });
    }
    if (auto* previous = component_of<engine::Button>(prevButton)) {
        previous->on_click().add_listener([self] {
            if (ScrollSnapRect* scroller = self.get()) scroller->PreviousScreen();
        });
    }
    start_routine(ParticlesHandler());
}

engine::Vec2 ScrollSnapRect::content_position() const {
    const engine::RectTransform* container = _container.get();
    return container ? container->anchored_position() : engine::Vec2(0.0f);
}

void ScrollSnapRect::set_content_position(engine::Vec2 position) {
    if (engine::RectTransform* container = _container.get()) container->set_anchored_position(position);
}

// Without a content or viewport rectangle this returns early and _pagePositions stays empty, which
// SetPage and LerpToPage take as the sign to do nothing.
void ScrollSnapRect::SetPagePositions() {
    engine::RectTransform* container = _container.get();
    const engine::RectTransform* viewport = _scrollRectRect.get();
    if (!container || !viewport) return;
    const snap::PageLayout layout = snap::lay_out_pages(viewport->size(), _pageCount, _horizontal);
    // The extent of one page becomes the upper limit that on_end_drag hands to the swipe test.
    _fastSwipeThresholdMaxLimit = layout.page_extent;
    container->set_size_delta(layout.content_size);
    container->set_anchored_position(layout.content_position);
    for (int i = 0; i < _pageCount; ++i) {
        engine::Object* page = container->object().child(static_cast<std::size_t>(i));
        if (auto* rect = page ? page->get_component<engine::RectTransform>() : nullptr) {
            rect->set_local_position(layout.placements[static_cast<std::size_t>(i)]);
        }
    }
    _pagePositions = layout.page_positions;
}

// Jumps without a glide and leaves the buttons and highlights alone; on_start uses it for the
// first page.
void ScrollSnapRect::SetPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = snap::clamp_page(aPageIndex, _pageCount);
    set_content_position(_pagePositions[static_cast<std::size_t>(aPageIndex)]);
    _currentPage = aPageIndex;
}

// _currentPage changes here, at the start of the glide, so callers can test the page being turned
// to straight after the call. The index is clamped first, so a step past either end glides back to
// the end page.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
    if (_pagePositions.empty()) return;
    aPageIndex = snap::clamp_page(aPageIndex, _pageCount);
    _lerpTo = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _lerp = true;
    _currentPage = aPageIndex;
    // With the limit of 5, pages 0 to 4 keep the next button and page 5 hides it; the previous
    // button is hidden on page 0 only.
    set_active(nextButton, aPageIndex < next_button_page_limit);
    set_active(prevButton, aPageIndex > 0);
    start_routine(ParticlesHandler());
}

int ScrollSnapRect::GetNearestPage() const { return snap::nearest_page(_pagePositions, content_position(), _currentPage); }

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = !unselectedPage.empty() && !selectedPage.empty();
    if (!_showPageSelection) return;
    const engine::Object* icons = pageSelectionIcons.get();
    // One icon for each page is required, since icons are looked up by page index; any other count
    // turns the icons off.
    if (!icons || static_cast<int>(icons->child_count()) != _pageCount) {
        engine().log().info("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    // No page has index -1, so the first SetPageSelection call cannot return early and has no
    // earlier icon to reset.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (std::size_t i = 0; i < icons->child_count(); ++i) {
        engine::Image* image = icons->child(i)->get_component<engine::Image>();
        if (!image) {
            engine().log().info("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        }
        // A missing image is still added as an empty entry, so that entry i keeps belonging to
        // page i.
        _pageSelectionImages.emplace_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
    // This is called on every frame of a glide or drag, so an unchanged page returns before any
    // sprite is set.
    if (_previousPageSelectionIndex == aPageIndex) return;
    const auto icon_at = [this](int index) -> engine::Image* {
        if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return nullptr;
        return _pageSelectionImages[static_cast<std::size_t>(index)].get();
    };
    if (engine::Image* previous = icon_at(_previousPageSelectionIndex)) {
        previous->set_sprite(unselectedPage);
        previous->set_native_size();
    }
    if (engine::Image* current = icon_at(aPageIndex)) {
        current->set_sprite(selectedPage);
        current->set_native_size();
    }
    _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRect::on_frame_step() {
    if (_lerp) {
        // Each frame covers a share of the way left, so the glide slows down as it nears the page.
        // At rate 10 and a frame of 0.02 seconds the share is 0.2: content at 0 with its target at
        // -100 moves to -20, then to -36. The clamp stops a long frame from overshooting: 0.2
        // seconds would give 2 and is cut to 1, which lands on the target.
        const float step = decelerationRate * static_cast<float>(engine().clock().delta_time());
        const float t = std::clamp(step, 0.0f, 1.0f);
        const engine::Vec2 position = content_position();
        set_content_position(position + t * (_lerpTo - position));
        const engine::Vec2 left = content_position() - _lerpTo;
        if (glm::dot(left, left) < arrival_distance_squared) {
            set_content_position(_lerpTo);
            _lerp = false;
            // Speed left over from the drag is removed, or the scroll rectangle could carry the
            // content off its page again.
            if (engine::ScrollRect* scroll = _scrollRectComponent.get()) scroll->set_velocity(engine::Vec2(0.0f));
        }
        if (_showPageSelection) SetPageSelection(GetNearestPage());
    }
    start_routine(ParticlesHandler());
}

// The glide is cancelled so that on_frame_step does not pull the content against the finger. The
// start point is taken by the first on_drag, which finds _dragging false.
void ScrollSnapRect::on_begin_drag(const engine::PointerEvent&) {
    _dragging = false;
    _lerp = false;
}

void ScrollSnapRect::on_drag(const engine::PointerEvent&) {
    if (!_dragging) {
        _dragging = true;
        _timeStamp = engine().clock().real_time();
        _startPosition = content_position();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
    if (const MainMenuGame* menu = MainMenuGame::Instance.get()) {
        for (const engine::ObjectRef* dot : {&menu->Dot1, &menu->Dot2, &menu->Dot3, &menu->Dot4}) set_active(*dot, false);
    }
}

void ScrollSnapRect::on_end_drag(const engine::PointerEvent&) {
    const engine::Vec2 position = content_position();
    // The signs make a forward turn positive in both directions: content moving from x 0 to -150,
    // or from y 0 to 150, gives 150.
    const float distance = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    const double seconds = engine().clock().real_time() - _timeStamp;
    switch (snap::classify_swipe(distance, seconds, fastSwipeThresholdTime, fastSwipeThresholdDistance,
                                 _fastSwipeThresholdMaxLimit)) {
        case snap::Swipe::next_page: NextScreen(); break;
        case snap::Swipe::previous_page: PreviousScreen(); break;
        case snap::Swipe::nearest_page: LerpToPage(GetNearestPage()); break;
    }
    _dragging = false;
}

void ScrollSnapRect::lock_menu_buttons() { set_menu_buttons(false, false); }

void ScrollSnapRect::set_menu_buttons(std::optional<bool> back, std::optional<bool> next) {
    // The menu wires these; a scroller without a menu has no buttons of the menu's to keep in step.
    const MainMenuGame* menu = MainMenuGame::Instance.get();
    if (!menu) return;
    if (back) set_interactable(menu->backButton, *back);
    if (next) set_interactable(menu->nextButton, *next);
}

// The test sees the page being turned to, because LerpToPage has already updated _currentPage.
// Turning from page 0 to 1 locks both group buttons and lets Delay_Co reopen them.
void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
    if (_currentPage != 0 && _currentPage != 1 && _currentPage != 3) return;
    lock_menu_buttons();
    start_routine(Delay_Co());
}

// On page 0 the clamp keeps the page, yet the buttons are still locked and Delay_Co2 then opens
// only the next one. Pages above 3 leave the buttons alone.
void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    if (_currentPage < 0 || _currentPage > 3) return;
    lock_menu_buttons();
    start_routine(Delay_Co2());
}

engine::Routine ScrollSnapRect::Delay_Co() {
    co_await engine::wait_seconds(button_lock_seconds);
    switch (_currentPage) {
        case 0: set_menu_buttons(false, true); break;
        case 1: set_menu_buttons(true, true); break;
        case 3: set_menu_buttons(true, false); break;
        default: break;
    }
}

// Reads the page after the wait, so the buttons fit the page current by then: page 0 has no way
// back, page 3 no way on, and the two between open both.
engine::Routine ScrollSnapRect::Delay_Co2() {
    co_await engine::wait_seconds(button_lock_seconds);
    switch (_currentPage) {
        case 0: set_menu_buttons(false, true); break;
        case 1:
        case 2: set_menu_buttons(true, true); break;
        case 3: set_menu_buttons(true, false); break;
        default: break;
    }
}

engine::Routine ScrollSnapRect::ParticlesHandler() {
    co_await engine::wait_seconds(highlight_delay_seconds);
    show_dot(_currentPage);
}

// Page 2 lights Dot3 and clears the other three. A page outside 0 to 3 has no highlight and leaves
// all four as they are.
void ScrollSnapRect::show_dot(int page) {
    const MainMenuGame* menu = MainMenuGame::Instance.get();
    if (!menu || page < 0 || page > 3) return;
    const engine::ObjectRef* dots[] = {&menu->Dot1, &menu->Dot2, &menu->Dot3, &menu->Dot4};
    for (int i = 0; i < 4; ++i) set_active(*dots[i], i == page);
}

}  // namespace game
