#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

BulletWorld::BulletWorld(const btVector3& gravity) {
    dynamics.setGravity(gravity);
    // Only moving objects get their bounds refreshed each step (see make_static).
    dynamics.setForceUpdateAllAabbs(false);
}

}  // namespace engine::physics_detail
