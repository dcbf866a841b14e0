#pragma once

// Moved to content/art_kit/graveyard_props.h (library nocturne_content_art_kit); this forward goes once
// the code written against the old place has moved over.
#include "content/art_kit/graveyard_props.h"
