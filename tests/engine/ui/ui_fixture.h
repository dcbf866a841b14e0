#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace engine::testing {

inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec2(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") should be (" << expected.x
                                         << ", " << expected.y << ")";
}

inline ::testing::AssertionResult near(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
    if (near(actual.min, expected.min, tolerance) && near(actual.size, expected.size, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rect at (" << actual.min.x << ", " << actual.min.y << ") sized ("
                                         << actual.size.x << ", " << actual.size.y << ") should be at ("
                                         << expected.min.x << ", " << expected.min.y << ") sized ("
                                         << expected.size.x << ", " << expected.size.y << ")";
}

/// A test-name suffix from a case's description: letters and digits kept, anything else turned into '_'.
inline std::string case_name(std::string_view description) {
    std::string name(description);
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

/// An engine with a UI system and one canvas. The screen is the reference
/// resolution, so one pixel is one canvas unit and only y flips.
class UiFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine and the listeners that write to it
    Engine engine;
    UiSystem& ui;
    Canvas& canvas;
    Object& root;

    UiFixture()
        : ui(engine.add_module<UiSystem>(std::make_unique<UiSystem>(engine))),
          canvas(ui::canvas(engine.world(), "Canvas")),
          root(canvas.object()) {
        ui.set_screen_size(Canvas::default_reference_resolution);
    }

    /// A button whose click, press and release listeners write "<what> <name>" into the journal.
    Button& journalled_button(Object& parent, const std::string& name, const ui::RectDef& rect) {
        Button& button = ui::button(parent, name, rect);
        button.on_click().add_listener([this, name] { journal.push_back("click " + name); });
        button.on_press().add_listener([this, name] { journal.push_back("press " + name); });
        button.on_release().add_listener([this, name] { journal.push_back("release " + name); });
        return button;
    }

    static Vec2 screen_centre(const Object& object) {
        return object.get_component<RectTransform>()->screen_rect().center();
    }

    void tap(int pointer_id, Vec2 screen_position) {
        ui.pointer_down(pointer_id, screen_position);
        ui.pointer_up(pointer_id, screen_position);
        ui.process_input();
    }
};

}  // namespace engine::testing
