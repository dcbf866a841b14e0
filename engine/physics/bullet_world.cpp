#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

BulletWorld::BulletWorld(const btVector3& gravity) {
    dynamics.setGravity(gravity);
    // Only moving objects get their bounds refreshed each step (see make_static).
    dynamics.setForceUpdateAllAabbs(false);
    // New pairs are looked for once a step, over the trees, rather than at every bounds change.
    broadphase.m_deferedcollide = true;
}

}  // namespace engine::physics_detail
