#pragma once

// Private: ground laid as boxes end to end has seams, and a sphere rolling over one meets the
// next box's top edge. Sunk a few millimetres into the box it rolls on, it touches that edge
// with a normal tilted back against its motion, and at speed the edge throws it up.

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

/// A sphere moving onto a box while barely below the plane of the box's face meets the face's
/// plane, not the edge before it: the contact takes the face's normal and the depth to its plane.
/// Other contacts stay as they are.
void smooth_box_seam(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                     const btCollisionObjectWrapper* wrapper1);

}  // namespace engine::physics_detail
