#pragma once

// The UI model: canvases of rect transforms with images, texts, buttons,
// sliders, canvas groups and scroll rectangles, driven by pointers and drawn
// by the renderer from the UI system's draw list. No window and no GL here.

#include "engine/ui/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/button_binders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_item.h"
#include "engine/ui/find_in_parents.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
