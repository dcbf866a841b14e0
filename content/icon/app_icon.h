#pragma once

#include "engine/render/bitmap.h"

namespace content {

/// The game's icon, `size` pixels square: a rider on a wheelie across a full
/// moon over a graveyard hill. The window shows it, and the build writes it in
/// the sizes desktops look for.
engine::Bitmap paint_app_icon(int size);

}  // namespace content
