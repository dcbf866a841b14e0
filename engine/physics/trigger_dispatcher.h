#pragma once

// Private: a collision dispatcher that tests triggers for overlap only.

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

/// Bullet's own dispatcher, except that a pair of convex shapes where either
/// side has no contact response (a trigger) is only tested for overlap: while
/// they overlap its manifold holds one point at zero depth or deeper, and none
/// once they part. The full contact search worked out a penetration depth no
/// one reads, step after step, for every part inside a large trigger.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* shared_manifold,
                                        ebtDispatcherQueryType query) override;
};

}  // namespace engine::physics_detail
