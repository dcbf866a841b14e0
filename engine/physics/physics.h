#pragma once

// The physics engine as game code sees it: the world module, rigid bodies,
// colliders, joints, layers, contact events and ray casts.

#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
