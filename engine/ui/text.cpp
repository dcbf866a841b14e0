/*
 * Describes a line of text to the renderer, with its font size converted to screen pixels.
 */
#include "engine/ui/text.h"

namespace engine {

bool Text::describe(DrawItem& item, const DrawContext& context) const {
    if (text_.empty()) return false;
    item.kind = DrawKind::text;
    item.text = text_;
    item.font_size = font_size_ * context.scale;
    item.alignment = alignment_;
    return true;
}

}  // namespace engine
