#include "engine/physics/box_seams.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine::physics_detail {

namespace {

// How far below a face's plane a sphere may be and still be taken as rolling on that plane.
// Wheels sink about 2 mm at top speed; a real step is a ramp or a block, far taller than this.
constexpr btScalar grazing_depth = btScalar(0.02);

btVector3 velocity_of(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

}  // namespace

void smooth_box_seam(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                     const btCollisionObjectWrapper* wrapper1) {
    const int type0 = wrapper0->getCollisionShape()->getShapeType();
    const int type1 = wrapper1->getCollisionShape()->getShapeType();
    const bool sphere_first = type0 == SPHERE_SHAPE_PROXYTYPE && type1 == BOX_SHAPE_PROXYTYPE;
    if (!sphere_first && !(type0 == BOX_SHAPE_PROXYTYPE && type1 == SPHERE_SHAPE_PROXYTYPE)) return;
    const btCollisionObjectWrapper* sphere_wrap = sphere_first ? wrapper0 : wrapper1;
    const btCollisionObjectWrapper* box_wrap = sphere_first ? wrapper1 : wrapper0;
    const auto* sphere = static_cast<const btSphereShape*>(sphere_wrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(box_wrap->getCollisionShape());

    // In the box's frame: where the sphere's centre is beyond each pair of faces.
    const btTransform& box_pose = box_wrap->getWorldTransform();
    const btVector3 centre_world = sphere_wrap->getWorldTransform().getOrigin();
    const btVector3 centre = box_pose.invXform(centre_world);
    // Bullet rounds the box's edges by its margin: the faces lie that far out, the edges' arcs start at the bare box.
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    const btScalar margin = box->getMargin();
    int face = -1, edge = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(centre[axis]) <= half[axis]) continue;
        if (edge >= 0) return;  // beyond three faces: a corner, not a seam
        const btScalar beyond = btFabs(centre[axis]) - half[axis];
        if (face < 0) {
            face = axis;
        } else if (beyond > btFabs(centre[face]) - half[face]) {
            edge = face;
            face = axis;
        } else {
            edge = axis;
        }
    }
    if (edge < 0) return;  // over a face: Bullet's contact is right
    const btScalar radius = sphere->getRadius();
    const btScalar height = btFabs(centre[face]) - half[face] - margin;  // above the face
    if (height < radius - grazing_depth) return;  // deep below the face's plane: a real edge
    // Only onto the box: a sphere rolling off its edge keeps the corner to roll round.
    const btVector3 moving = box_pose.getBasis().transpose() *
                             (velocity_of(sphere_wrap->getCollisionObject()) - velocity_of(box_wrap->getCollisionObject()));
    if (moving[edge] * centre[edge] >= 0) return;

    btVector3 outward(0, 0, 0);
    outward[face] = centre[face] > 0 ? 1 : -1;
    const btVector3 face_normal = box_pose.getBasis() * outward;
    const btVector3 on_box = centre_world - face_normal * height;
    const btVector3 on_sphere = centre_world - face_normal * radius;
    // Bullet's normal points from object B to object A.
    point.m_normalWorldOnB = sphere_first ? face_normal : -face_normal;
    point.m_distance1 = height - radius;
    point.m_positionWorldOnA = sphere_first ? on_sphere : on_box;
    point.m_positionWorldOnB = sphere_first ? on_box : on_sphere;
    point.m_localPointA = wrapper0->getCollisionObject()->getWorldTransform().invXform(point.m_positionWorldOnA);
    point.m_localPointB = wrapper1->getCollisionObject()->getWorldTransform().invXform(point.m_positionWorldOnB);
}

}  // namespace engine::physics_detail
