#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui.h"

namespace game {

/// Turns the scroll rectangle on its object into pages: the content's
/// children lie side by side (or one above the other), and after a drag or a
/// button press the content glides to one page and stops exactly on it. A
/// quick, short swipe turns one page; anything else settles on the nearest.
/// It also locks the main menu's group buttons during a turn and at the ends,
/// and keeps the menu's four page highlights on the current page.
class ScrollSnapRect : public engine::Behaviour {
public:
    /// The live scroller; set when one is created and the handle is empty or stale.
    static inline engine::Ref<ScrollSnapRect> Instance;

    int startingPage = 0;
    /// Seconds (real time): a drag shorter than this may be a fast swipe.
    float fastSwipeThresholdTime = 0.3f;
    /// Content units a fast swipe must pass.
    int fastSwipeThresholdDistance = 100;
    /// Glide speed factor: the share of the way left that one scaled second covers.
    float decelerationRate = 10.0f;
    engine::ObjectRef prevButton, nextButton;
    /// Sprites of the page icons: the other pages' and the current page's.
    std::string unselectedPage, selectedPage;
    /// Its children carry one image each, one per page, in page order.
    engine::ObjectRef pageSelectionIcons;

    /// The page the content shows or glides to.
    int _currentPage = 0;

    void on_create() override;
    void on_start() override;
    void on_frame_step() override;
    void on_begin_drag(const engine::PointerEvent& event) override;
    void on_drag(const engine::PointerEvent& event) override;
    void on_end_drag(const engine::PointerEvent& event) override;

    void NextScreen();
    void PreviousScreen();
    void LerpToPage(int aPageIndex);

    /// Page highlights follow the current page 1.5 scaled seconds later.
    engine::Routine ParticlesHandler();
    /// The menu's group buttons come back one scaled second after a next-page step.
    engine::Routine Delay_Co();
    /// The same after a previous-page step.
    engine::Routine Delay_Co2();

    int pageCount() const { return _pageCount; }
    bool gliding() const { return _lerp; }

private:
    void SetPagePositions();
    void SetPage(int aPageIndex);
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    int GetNearestPage() const;
    engine::Vec2 content_position() const;
    void set_content_position(engine::Vec2 position);
    /// Makes the menu's group buttons non-interactable.
    void lock_menu_buttons();
    /// Sets the menu's group buttons; a side left empty keeps its state.
    void set_menu_buttons(std::optional<bool> back, std::optional<bool> next);
    void show_dot(int page);

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _scrollRectRect;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    bool _lerp = false;
    engine::Vec2 _lerpTo{0.0f};
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0.0;
    engine::Vec2 _startPosition{0.0f};
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<engine::Ref<engine::Image>> _pageSelectionImages;
};

}  // namespace game
