#pragma once

// One look for every panel, button and pop-up: the sprites' names, the colours and the type sizes,
// and builders that put them together. The game paints and registers the sprites under these names;
// until it does, the same objects draw as plain rectangles of the theme's colours.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/builder.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace engine::ui::theme {

/// A panel's slab, drawn at the colour `card_colour`; its border keeps its size.
inline constexpr const char* card_sprite = "theme/card";
/// A button's face, raised, and the same face pushed in; white, so the button's tone tints it.
inline constexpr const char* button_sprite = "theme/button";
inline constexpr const char* button_pressed_sprite = "theme/button_pressed";
/// The glow round the button the keys have focused.
inline constexpr const char* focus_sprite = "theme/focus";

/// The see-through veil over the scene behind a pop-up.
inline const Vec4 shade_colour{0.0f, 0.0f, 0.02f, 0.55f};
/// Solid stone: nothing shows through a panel, so nothing it covers needs drawing.
inline const Vec4 card_colour{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vec4 title_colour{0.96f, 0.85f, 0.55f, 1.0f};
inline const Vec4 label_colour{0.98f, 0.95f, 0.88f, 1.0f};
inline const Vec4 body_colour{0.86f, 0.86f, 0.92f, 1.0f};
inline const Vec4 focus_colour{1.0f, 0.82f, 0.4f, 1.0f};

/// What a button does, told by its colour: the way on, a quieter way out, an offer that shows an advert.
enum class Tone { action, quiet, offer };
Vec4 tone_colour(Tone tone);

/// Type sizes in canvas units (of the 1080-unit-high reference).
inline constexpr float title_size = 64.0f;
inline constexpr float label_size = 40.0f;
inline constexpr float body_size = 34.0f;
/// Canvas units a button's label keeps from its edges.
inline constexpr float label_margin = 18.0f;
/// Canvas units from a card's top edge to its title's centre.
inline constexpr float title_drop = 70.0f;

/// A panel's stone slab.
Image& card(Object& parent, std::string name, const RectDef& rect);
/// A titled slab: its title in the theme's style near the top.
Text& title(Object& parent, std::string name, const RectDef& rect, std::string string);
/// Running text on a card.
Text& body(Object& parent, std::string name, const RectDef& rect, std::string string, float size = body_size);
/// A raised button of `tone` with a label; pushed in while held.
Button& button(Object& parent, std::string name, const RectDef& rect, std::string label, Tone tone = Tone::action);

/// A pop-up over the whole parent: the veil "<name> Shade", a centred slab "<name> Card" of `size` and its
/// title "<name> Title". Returns the root, shown.
Object& popup(Object& parent, const std::string& name, Vec2 size, const std::string& title);

}  // namespace engine::ui::theme
