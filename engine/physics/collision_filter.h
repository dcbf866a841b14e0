#pragma once

// Private: which pairs of Bullet objects may touch, and the materials of a contact.

#include <btBulletCollisionCommon.h>

#include "engine/physics/collision_layers.h"

namespace engine::physics_detail {

/// Decides new broadphase pairs from what the objects stand for: never two
/// parts of one body, never two static or kinematic solids, layers per the
/// matrix, and ignored collider pairs. Compound bodies pass here and are
/// filtered child by child (install_contact_callbacks).
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const CollisionLayers& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const CollisionLayers& layers_;
};

/// Installs Bullet's global hooks that filter compound children and give each
/// contact the mean friction and bounciness of its two colliders. They act
/// only on objects of engine worlds.
void install_contact_callbacks();

/// Flags every engine object carries, so the material hook sees its contacts.
inline constexpr int engine_object_flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

}  // namespace engine::physics_detail
