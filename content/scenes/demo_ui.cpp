/*
 * Builds the test scene's overlay on one canvas: titles, a frame-rate readout, a help bar and two
 * buttons. The buttons reach the world by looking objects up by name when pressed, so the overlay
 * can be built before or after the effects it drives. Their listeners hold a reference to the
 * engine, which has to outlive the canvas.
 */
#include "content/scenes/demo_behaviours.h"
#include "content/art_kit/prop.h"
#include "content/scenes/demo_parts.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 panel_colour{0.05f, 0.04f, 0.1f, 0.6f};
const Vec4 button_colour{0.85f, 0.45f, 0.1f, 0.95f};
const Vec4 pale_text{0.93f, 0.9f, 1.0f, 1.0f};

// Relies on the engine's button having an Image on itself and a child called "Text" with a Text
// component. Both are used without a check, so a change to how buttons are put together must be
// carried over here.
engine::Button& labelled_button(engine::Object& parent, std::string name, const engine::ui::RectDef& rect,
                                std::string label) {
    engine::Button& button = engine::ui::button(parent, std::move(name), rect, {}, std::move(label));
    button.object().get_component<engine::Image>()->set_colour(button_colour);
    engine::Text* text = button.object().find_child("Text")->get_component<engine::Text>();
    text->set_font_size(34.0f);
    text->set_colour(Vec4(1.0f));
    return button;
}

}  // namespace

void add_demo_ui(engine::Engine& engine) {
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Canvas");
    engine::Object& root = canvas.object();

    engine::ui::text(root, "Title", engine::ui::at({0, 1}, {50, -40}, {900, 100}), "NOCTURNE", 84.0f,
                     engine::TextAlignment::middle_left)
        .set_colour(Vec4(0.96f, 0.85f, 0.55f, 1.0f));
    engine::ui::text(root, "Subtitle", engine::ui::at({0, 1}, {56, -140}, {900, 50}), "engine test scene", 36.0f,
                     engine::TextAlignment::middle_left)
        .set_colour(pale_text);
    engine::Text& frame_rate = engine::ui::text(root, "Frame Rate", engine::ui::at({1, 1}, {-40, -40}, {300, 50}),
                                                "", 30.0f, engine::TextAlignment::middle_right);
    frame_rate.set_colour(pale_text);
    // The label starts empty and is first filled once half a second of frames has been counted.
    root.add_component<DemoFrameRate>().label = &frame_rate;

    engine::Object& bar =
        engine::ui::image(root, "Help Bar", engine::ui::stretch({0, 0}, {1, 0}), {}, panel_colour).object();
    // Replaces the placement given at creation with a strip along the bottom edge, 110 units high
    // and as wide as the canvas.
    engine::ui::apply(*bar.get_component<engine::RectTransform>(),
                      engine::ui::RectDef{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 110}});
    // Fills the bar but starts 40 units in and is 80 narrower, which leaves a margin of 40 at
    // either end.
    engine::ui::text(bar, "Help", engine::ui::RectDef{{0, 0}, {1, 1}, {0, 0.5f}, {40, 0}, {-80, 0}},
                     "\u2190 \u2192  pan     \u2191 \u2193  raise     Esc  quit     F11  full screen     F12  screenshot",
                     32.0f, engine::TextAlignment::middle_left)
        .set_colour(pale_text);

    // A click bursts fireworks somewhere over the graves.
    engine::Button& fireworks = labelled_button(root, "Fireworks Button", engine::ui::at({1, 0}, {-40, 150}, {260, 90}),
                                                "Fireworks");
    fireworks.on_click().add_listener([&engine] {
        engine::Object* sky = engine.world().find("Fireworks");
        // With no such object in the world, the click does nothing.
        if (!sky) return;
        // x and y are drawn anew for each click, while z stays at 8, the depth of the timed
        // fireworks and behind the graves, which stand at 4.5 to 6.5.
        const Vec3 where(engine.random().range(-8.0f, 14.0f), engine.random().range(7.0f, 11.0f), 8.0f);
        sky->get_component<engine::ParticleSystem>()->emit_at(where, 120);
    });

    // Held down, the lantern burns brighter.
    engine::Button& lantern = labelled_button(root, "Lantern Button", engine::ui::at({1, 0}, {-330, 150}, {260, 90}),
                                              "Hold: lamp");
    // Passed to both listeners by value, so they keep working after this function returns. The
    // light is found afresh on each call, and a missing one is ignored.
    auto set_lamp = [&engine](float intensity) {
        if (engine::Object* light = engine.world().find("Lantern Light")) {
            light->get_component<engine::Light>()->set_intensity(intensity);
        }
    };
    lantern.on_press().add_listener([set_lamp] { set_lamp(4.0f); });
    // 1.6 is the intensity add_effects gives this light, so letting go restores the starting look.
    lantern.on_release().add_listener([set_lamp] { set_lamp(1.6f); });
}

}  // namespace content
