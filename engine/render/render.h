#pragma once

// The engine's rendering, as game code and scenes use it.

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/transform_animation.h"
