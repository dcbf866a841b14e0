/*
 * Decides which colliders and bodies are in the Bullet world, and in what form. A collider's
 * change goes through place(), which asks target_of() where it belongs, then leave() and join() to
 * move it there. Solid colliders under a body get no Bullet object of their own: they are listed
 * in the body's state and mark it dirty, and finish() then rebuilds its shape once for the whole
 * change. Replaced shapes are parked until then, as Bullet may still point at them. A body's own
 * change comes first, then its colliders, then the joints, because the later stages ask whether
 * the body is in the world.
 */
#include "engine/physics/simulation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/pose.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/shape_factory.h"

namespace engine::physics_detail {

namespace {

// A compound this small is cheaper to walk child by child than through a tree.
constexpr int compound_tree_threshold = 8;
// A body with no solid collider has no shape to take its inertia from: it
// turns like a unit solid (kilogram square metres).
const btVector3 no_inertia_shape(1, 1, 1);

// The search starts at the object itself, so a body beside the collider wins over one on a parent.
// A body that is out of the world is still returned; target_of() deals with that.
RigidBody* nearest_body(Object& object) {
    for (Object* up = &object; up != nullptr; up = up->parent()) {
        if (RigidBody* body = up->get_component<RigidBody>()) return body;
    }
    return nullptr;
}

// A root has depth 0, its grandchild 2. join_body() sorts by this to keep parents before children.
int depth_of(const Object& object) {
    int depth = 0;
    for (const Object* up = object.parent(); up != nullptr; up = up->parent()) ++depth;
    return depth;
}

// Pose of a collider's shape in its body's frame.
btTransform shape_offset(const Collider& collider, const btVector3& center, const RigidBody& body) {
    const btTransform local(btQuaternion::getIdentity(), center);
    // Skipping the round trip through the inverse keeps the result free of rounding, so a collider
    // with a zero centre gets exactly the identity that rebuild_shape() compares against.
    if (&collider.object() == &body.object()) return local;
    // Without rotations, a body at (1, 0, 0), a collider object at (3, 0, 0) and a centre of (0,
    // 1, 0) give the offset (2, 1, 0).
    return world_pose(body.object()).inverse() * world_pose(collider.object()) * local;
}

}  // namespace

Simulation::Simulation(const CollisionLayers& layers, const btVector3& gravity)
    : layers_(layers), filter_(layers) {
    // Runs in the constructor's body, when filter_ exists, because the new pair cache is handed
    // its address.
    make_bullet(gravity);
    install_contact_callbacks();
}

Simulation::~Simulation() = default;

void Simulation::make_bullet(const btVector3& gravity) {
    bullet_ = std::make_unique<BulletWorld>(gravity);
    // The callback belongs to the pair cache of this one world, so it has to be set again whenever
    // the world is replaced.
    bullet_->dynamics.getPairCache()->setOverlapFilterCallback(&filter_);
}

void Simulation::start_afresh() {
    // Bullet keeps history a fresh world lacks: the broadphase's trees and stages (which order its
    // pairs), its proxy ids, the pair cache and the manifolds' order. Only an empty world can go.
    const btDiscreteDynamicsWorld& dynamics = bullet_->dynamics;
    // With anything left inside, the old world stays with its keys and contacts untouched.
    if (dynamics.getNumCollisionObjects() != 0 || dynamics.getNumConstraints() != 0) return;
    // Copied out first: the next call destroys the world that `dynamics` refers to.
    const btVector3 gravity = dynamics.getGravity();
    make_bullet(gravity);
    // No collider holds a key now; the contacts of the last step are of colliders that are gone.
    keys_ = ColliderKeys{};
    tracker_.forget();
    bounds_stale_ = false;
    // Proxy ids start over with the new broadphase. A leftover 500 would make a new proxy with id
    // 3 look as if it had been through a step.
    last_stepped_proxy_ = 0;
}

// Colliders

void Simulation::attach(Collider& collider) {
    // The state comes first: place() works on it, and rebind_tree() passes over colliders that
    // have none yet.
    Access::set_state(collider, std::make_unique<ColliderState>(layers_));
    place(collider);
    finish();
}

void Simulation::update(Collider& collider) {
    place(collider);
    finish();
}

void Simulation::reshape(Collider& collider) {
    // Makes place() go on even when the binding is unchanged. If the collider is out of the world
    // now, the flag stays set and the shape is rebuilt when it next joins.
    Access::state(collider)->shape_dirty = true;
    place(collider);
    finish();
}

void Simulation::detach(Collider& collider) {
    // Leaves directly without asking target_of(), so the collider goes out whatever its settings
    // say. If it was part of a body, finish() then rebuilds that body without it.
    leave(collider, *Access::state(collider));
    finish();
}

// An empty Target means the collider stays out of the world. The order of the checks matters: a
// trigger under a body becomes a follower before the mesh check, so that check turns away solid
// meshes alone.
Simulation::Target Simulation::target_of(Collider& collider) const {
    if (!collider.alive() || !collider.enabled() || !collider.object().active_in_hierarchy()) return {};
    RigidBody* body = nearest_body(collider.object());
    if (!body) return {Binding::static_collider, nullptr};
    // Colliders under a body that is out stay out too, instead of turning static or binding to a
    // body further up. update(RigidBody&) places them again once the body joins.
    if (!in_world(body)) return {};
    if (collider.is_trigger()) return {Binding::follower, body};
    if (collider.shape().kind == ShapeKind::mesh) return {};
    return {Binding::part, body};
}

void Simulation::place(Collider& collider) {
    ColliderState& state = *Access::state(collider);
    const Target target = target_of(collider);
    // An unchanged target costs nothing more, which lets rebind_tree() offer whole subtrees,
    // including colliders that belong to a nested body.
    if (target.binding == state.binding && target.body == state.body && !state.shape_dirty) return;
    leave(collider, state);
    if (target.binding != Binding::none) join(collider, state, target);
}

void Simulation::join(Collider& collider, ColliderState& state, const Target& target) {
    // The second test covers the first join and also a mesh that gave no shape before, which is
    // tried again here.
    if (state.shape_dirty || !state.shape) {
        // The body's compound, or the body itself, may still point at the old shape until finish()
        // has rebuilt it, so the shape is parked and not destroyed.
        if (state.shape) retired_shapes_.push_back(std::move(state.shape));
        // Scale is read here and built into both shape and centre; a later change of scale shows
        // once shape_dirty is set.
        const Vec3 scale = collider.object().transform().lossy_scale();
        state.shape = build_shape(collider.shape(), scale, collider);
        state.center = to_bt(collider.center() * scale);
        state.shape_dirty = false;
    }
    // The binding is still none and no key has been taken, so a later leave() has nothing to undo.
    if (!state.shape) return;  // a mesh without triangles
    state.binding = target.binding;
    state.body = target.body;
    state.layer = collider.object().layer();
    state.key = keys_.take(collider);
    if (target.binding == Binding::part) {
        // A part has no Bullet object. Its offset becomes the child transform when finish()
        // rebuilds the body's shape.
        state.offset = shape_offset(collider, state.center, *target.body);
        Access::state(*target.body)->parts.push_back(&collider);
        mark_dirty(*target.body);
        return;
    }
    join_standalone(collider, state);
}

void Simulation::join_standalone(Collider& collider, ColliderState& state) {
    // Made once and kept by leave(), so the same object may come back in another role. Flags,
    // proxy and pose are therefore all set anew below.
    if (!state.object) state.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.object;
    const bool follower = state.binding == Binding::follower;
    object.setCollisionShape(state.shape->shape.get());
    int flags = engine_object_flags;
    flags |= follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    state.proxy = ProxyInfo{.kind = follower ? ProxyKind::follower : ProxyKind::static_collider,
                            .trigger = collider.is_trigger(),
                            .layers = CollisionLayers::bit(state.layer),
                            .body = state.body,
                            .collider = &collider};
    // Must be in place before the object is added: adding it creates a broadphase proxy, whose
    // pairs go through the filter.
    object.setUserPointer(&state.proxy);
    if (follower) {
        BodyState& body = *Access::state(*state.body);
        state.offset = shape_offset(collider, state.center, *state.body);
        // Taken from the Bullet body and not from the scene object, the same way place_followers()
        // moves it after a step.
        object.setWorldTransform(body.body->getWorldTransform() * state.offset);
        bullet_->dynamics.addCollisionObject(&object);
        // Followers are moved by setting their transform alone, so they must stay active for the
        // collision pass to renew their bounds.
        object.forceActivationState(DISABLE_DEACTIVATION);
        body.followers.push_back(&collider);
    } else {
        object.setWorldTransform(standalone_pose(collider, state));
        // The mark lets sync_in() notice when game code moves the object later.
        state.pose_mark = pose_mark(collider.object());
        bullet_->dynamics.addCollisionObject(&object);
        make_static(object);
        statics_.push_back(&collider);
    }
}

btTransform Simulation::standalone_pose(const Collider& collider, const ColliderState& state) const {
    return world_pose(collider.object()) * btTransform(btQuaternion::getIdentity(), state.center);
}

// Undoes join() for the binding held. The shape and the Bullet object stay in the state for the
// next join. For a part, the body's Bullet shape still contains it until finish() runs, so callers
// must end with finish().
void Simulation::leave(Collider& collider, ColliderState& state) {
    switch (state.binding) {
        case Binding::none: return;
        case Binding::static_collider:
            bullet_->dynamics.removeCollisionObject(state.object.get());
            std::erase(statics_, &collider);
            break;
        case Binding::follower:
            bullet_->dynamics.removeCollisionObject(state.object.get());
            std::erase(Access::state(*state.body)->followers, &collider);
            break;
        case Binding::part:
            std::erase(Access::state(*state.body)->parts, &collider);
            mark_dirty(*state.body);
            break;
    }
    keys_.release(state.key);
    state.key = 0;
    state.binding = Binding::none;
    state.body = nullptr;
}

// Visits the whole subtree, since a collider at any depth may have this body as its nearest one.
void Simulation::rebind_tree(Object& root) {
    for (const auto& component : root.components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->alive() && Access::state(*collider)) place(*collider);
    }
    for (Object* child : root.children()) rebind_tree(*child);
}

// Bodies

void Simulation::attach(RigidBody& body) {
    // The Bullet body and its proxy keep pointers into this state (the empty shape, the proxy, the
    // parts list). It lives on the heap, so handing over the unique_ptr below leaves those
    // addresses valid.
    auto state = std::make_unique<BodyState>();
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(body.mass()), nullptr, &state->empty_shape, no_inertia_shape);
    state->body = std::make_unique<btRigidBody>(info);
    state->proxy = ProxyInfo{.kind = ProxyKind::body, .body = &body, .parts = &state->parts};
    state->body->setUserPointer(&state->proxy);
    Access::set_state(body, std::move(state));
    apply_mass(body);
    update(body);
}

void Simulation::update(RigidBody& body) {
    const bool should = body.alive() && body.object().active_in_hierarchy();
    const bool is_in = Access::state(body)->in_world;
    // Joining or leaving comes before rebind_tree() and update_joints(), which read in_world to
    // decide what becomes of the colliders and joints.
    if (should && !is_in) join_body(body);
    if (!should && is_in) leave_body(body);
    rebind_tree(body.object());
    update_joints();
    finish();
}

// The body goes out only if alive() is already false or its object is inactive; otherwise update()
// would keep it in.
void Simulation::detach(RigidBody& body) { update(body); }

void Simulation::update_mass(RigidBody& body) {
    BodyState& state = *Access::state(body);
    // A switch between kinematic and dynamic changes which pairs exist: join again.
    const bool mode_changed = state.proxy.dynamic == body.is_kinematic();
    // proxy.dynamic holds the mode last applied until apply_mass() changes it, so being equal to
    // is_kinematic() means a switch: true and true is a dynamic body turned kinematic. Without a
    // switch the body stays in the world and keeps its pairs.
    if (state.in_world && mode_changed) bullet_->dynamics.removeRigidBody(state.body.get());
    apply_mass(body);
    if (state.in_world && mode_changed) {
        bullet_->dynamics.addRigidBody(state.body.get());
        state.body->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void Simulation::apply_mass(RigidBody& body) {
    BodyState& state = *Access::state(body);
    btRigidBody& rigid = *state.body;
    // Read before setMassProps(), which turns on Bullet's static flag for a zero mass. Writing
    // these flags back afterwards drops it, so a kinematic body is not taken for a static one.
    int flags = rigid.getCollisionFlags() | engine_object_flags;
    if (body.is_kinematic()) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia = no_inertia_shape;
        // Uses the shape the Bullet body has at this moment, so a new shape must be set before
        // this runs. Without parts the unit inertia stays.
        if (!state.parts.empty()) rigid.getCollisionShape()->calculateLocalInertia(btScalar(body.mass()), inertia);
        rigid.setMassProps(btScalar(body.mass()), inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    // No gyroscopic term either: a body turning about a frozen axis stays in its plane.
    const bool gravity = body.use_gravity() && !body.is_kinematic();
    // Without the flag, addRigidBody() would give the body the world's gravity again.
    rigid.setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(gravity ? bullet_->dynamics.getGravity() : btVector3(0, 0, 0));
    state.proxy.dynamic = !body.is_kinematic();
}

void Simulation::join_body(RigidBody& body) {
    BodyState& state = *Access::state(body);
    btRigidBody& rigid = *state.body;
    const btTransform pose = world_pose(body.object());
    rigid.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the move between this pose and the world
    // pose. Left at the origin, a body joining at x = 10 would seem to move at 500 m/s in a step
    // of 0.02 s.
    rigid.setInterpolationWorldTransform(pose);
    rigid.updateInertiaTensor();
    state.pose_mark = pose_mark(body.object());
    state.depth = depth_of(body.object());
    state.in_world = true;
    // Comes before the body is added because Bullet reads the flags then, to sort it among the
    // moving or fixed objects and to decide on gravity.
    apply_mass(body);
    bullet_->dynamics.addRigidBody(&rigid);
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    // Inserts behind bodies of equal depth: with depths 0, 1, 1, 2 a new 1 goes in before the 2.
    // write_back() relies on this order.
    const auto after = std::upper_bound(bodies_.begin(), bodies_.end(), state.depth, [](int depth, RigidBody* other) {
        return depth < Access::state(*other)->depth;
    });
    bodies_.insert(after, &body);
}

void Simulation::leave_body(RigidBody& body) {
    BodyState& state = *Access::state(body);
    bullet_->dynamics.removeRigidBody(state.body.get());
    state.in_world = false;
    std::erase(bodies_, &body);
}

void Simulation::mark_dirty(RigidBody& body) {
    BodyState& state = *Access::state(body);
    // The flag keeps a body in the list once, however many of its parts change before finish().
    if (state.shape_dirty) return;
    state.shape_dirty = true;
    dirty_bodies_.push_back(&body);
}

void Simulation::rebuild_shape(RigidBody& body) {
    BodyState& state = *Access::state(body);
    state.shape_dirty = false;
    btRigidBody& rigid = *state.body;
    // Pairs and contacts made for the old shape go with the body; adding it again below computes
    // bounds from the new one.
    if (state.in_world) bullet_->dynamics.removeRigidBody(&rigid);
    // The Bullet body points at the old compound until setCollisionShape() below, so it is parked
    // as well.
    if (state.compound) retired_compounds_.push_back(std::move(state.compound));

    state.proxy.layers = 0;
    for (Collider* part : state.parts) state.proxy.layers |= CollisionLayers::bit(Access::state(*part)->layer);
    // With several parts there is no single collider to name.
    state.proxy.collider = state.parts.size() == 1 ? state.parts.front() : nullptr;
    btCollisionShape* shape = &state.empty_shape;
    // One part without an offset can serve as the body's shape directly. The comparison is exact,
    // so a tiny offset already takes the compound path.
    if (state.parts.size() == 1 && Access::state(*state.parts.front())->offset == btTransform::getIdentity()) {
        shape = Access::state(*state.parts.front())->shape->shape.get();
    } else if (!state.parts.empty()) {
        const int children = static_cast<int>(state.parts.size());
        // Eight children are walked one by one; nine get a tree.
        state.compound = std::make_unique<btCompoundShape>(children > compound_tree_threshold, children);
        for (Collider* part : state.parts) {
            const ColliderState& part_state = *Access::state(*part);
            // Children are added in list order, so child i is parts[i].
            state.compound->addChildShape(part_state.offset, part_state.shape->shape.get());
        }
        shape = state.compound.get();
    }
    rigid.setCollisionShape(shape);
    // After the new shape is set, since the inertia is taken from it.
    apply_mass(body);
    if (state.in_world) {
        bullet_->dynamics.addRigidBody(&rigid);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
}

// Filtering and queries

void Simulation::refilter_layers(std::uint32_t layers) {
    btCollisionObjectArray& objects = bullet_->dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const ProxyInfo* proxy = proxy_of(objects[i]);
        // A body's mask joins the layers of its parts, so one matching part is enough.
        if (proxy && (proxy->layers & layers) != 0) refresh(objects[i]);
    }
}

void Simulation::refilter(Collider& a, Collider& b) {
    for (Collider* collider : {&a, &b}) {
        const ColliderState* state = Access::state(*collider);
        if (!state) continue;
        // A part shares its body's proxy, so the pairs of the whole body are made again.
        if (state->binding == Binding::part) refresh(Access::state(*state->body)->body.get());
        if (state->binding == Binding::static_collider || state->binding == Binding::follower) refresh(state->object.get());
    }
}

void Simulation::refresh(btCollisionObject* object) {
    // Dropping the proxy drops its pairs and their contacts; the new one pairs again through the filter.
    if (object && object->getBroadphaseHandle()) bullet_->dynamics.refreshBroadphaseProxy(object);
}

std::optional<RaycastHit> Simulation::raycast(const btVector3& from, const btVector3& to, float length,
                                              std::uint32_t layer_mask, bool hit_triggers) {
    // The first query after a step pays for the refresh; further ones before the next step reuse
    // it.
    if (bounds_stale_) {
        refresh_moved_bounds();
        bounds_stale_ = false;
    }
    return closest_hit(bullet_->dynamics, from, to, length, layer_mask, hit_triggers);
}

void Simulation::refresh_moved_bounds() {
    // Bullet's updateAabbs() less the objects the step left where its own pass found them: a kinematic
    // body moves only in sync_in, before that pass, and so do its triggers (write_back places them
    // where they were). Their bounds would be set to what they are, which moves nothing in the
    // broadphase; the step's next pass sets them again in the same order as ever.
    btCollisionObjectArray& objects = bullet_->dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (object->isActive() && !held_since_step(*object)) bullet_->dynamics.updateSingleAabb(object);
    }
}

bool Simulation::held_since_step(const btCollisionObject& object) const {
    // A proxy made after the step (a body or trigger that joined since) has bounds Bullet set without
    // the contact margin the pass adds.
    if (object.getBroadphaseHandle()->m_uniqueId > last_stepped_proxy_) return false;
    const ProxyInfo* proxy = proxy_of(&object);
    // Static colliders name no body and do not count as held.
    if (!proxy || !proxy->body) return false;
    if (proxy->kind == ProxyKind::body) return !proxy->dynamic;
    return proxy->kind == ProxyKind::follower && !Access::state(*proxy->body)->proxy.dynamic;
}

void Simulation::finish() {
    // Rebuilding a shape marks nothing dirty, so the list holds still.
    for (RigidBody* body : dirty_bodies_) {
        if (Access::state(*body)) rebuild_shape(*body);
    }
    dirty_bodies_.clear();
    // Freed last: until the loop above had run, bodies could still point at these.
    retired_shapes_.clear();
    retired_compounds_.clear();
}

}  // namespace engine::physics_detail
