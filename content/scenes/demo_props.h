#pragma once

// prop() moved to content/art_kit/prop.h, the test scene's parts to demo_parts.h; this forward goes
// once the code written against the old place has moved over.
#include "content/art_kit/prop.h"
#include "content/scenes/demo_parts.h"
