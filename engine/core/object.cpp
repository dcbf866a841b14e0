/*
 * Keeps an object's place in the tree, its active state and its components in step with the world.
 * Changes are made on the object first and then reported to the world. References hold ids in
 * place of pointers: ObjectRef resolves through the world each time, and the detail functions find
 * a component by its serial among its owner's components.
 */
#include "engine/core/object.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name, std::uint32_t index, std::uint32_t generation)
    : world_(world), name_(std::move(name)), index_(index), generation_(generation) {}

Object::~Object() = default;

Engine& Object::engine() const { return world_.engine(); }

void Object::set_name(std::string name) {
    name_ = std::move(name);
    world_.note_lookup_change();
}

void Object::set_tag(std::string tag) {
    tag_ = std::move(tag);
    world_.note_tag(*this);
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    update_active_in_hierarchy();
}

// The cached flag needs the object's own flag and the parent's cached one, so parents are settled
// before children. The walk stops where the flag does not change, because everything below depends
// on it alone: switching off a root skips the subtree of a child that was already off.
void Object::update_active_in_hierarchy() {
    const bool now = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    world_.active_changed(*this, now);
    for (Object* child : children_) child->update_active_in_hierarchy();
}

void Object::set_parent(Object* parent, bool keep_world_transform) {
    if (parent == parent_ || parent == this) return;
    for (const Object* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) return;  // would make a cycle
    }
    // Read before parent_ changes, so that the pose under the old parent can be put back under the
    // new one.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.forget_world_pose();
    if (keep_world_transform) transform_.set_position_and_rotation(position, rotation);
    // The new parent may differ in activity from the old one, which can switch this whole subtree
    // on or off.
    update_active_in_hierarchy();
}

Object* Object::find_child(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Object* Object::find_in_tree(std::string_view name) {
    if (name_ == name) return this;
    for (Object* child : children_) {
        if (Object* found = child->find_in_tree(name)) return found;
    }
    return nullptr;
}

Object& Object::root() {
    Object* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

void Object::attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the world hears of it, so registration sees
    // a complete component.
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    world_.register_component(attached);
}

// Nothing is erased from components_ here, which is why loops over it test alive(). A second
// removal does nothing.
void Object::remove_component(Component& component) {
    if (component.object_ != this || component.detached_) return;
    world_.unregister_component(component);
}

void Object::send_message(std::string_view name, int argument) {
    bool handled = false;
    // Activity is tested again for each component, since a handler may switch the object off
    // partway through.
    for (const auto& component : components_) {
        // Inactive objects take no messages.
        if (!active_in_hierarchy_ || !component->alive()) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            // The call stands left of the || so that later behaviours still get the message once
            // one has handled it.
            handled = behaviour->on_message(name, argument) || handled;
        }
    }
    if (!handled) engine().log().error(fmt::format("SendMessage {} has no receiver!", name));
}

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

World& Component::world() const { return object_->world(); }

// A null object gives generation 0, which get() reads as an empty reference.
ObjectRef::ObjectRef(const Object* object)
    : world_id_(object ? object->world_.id() : 0),
      index_(object ? object->index_ : 0),
      generation_(object ? object->generation_ : 0) {}

ObjectRef::ObjectRef(const Object& object) : ObjectRef(&object) {}

Object* ObjectRef::get() const {
    if (generation_ == 0) return nullptr;
    World* world = World::from_id(world_id_);
    return world ? world->resolve(index_, generation_) : nullptr;
}

namespace detail {

Component* find_component(const ObjectRef& object, std::uint64_t serial) {
    Object* owner = object.get();
    if (!owner) return nullptr;
    for (const auto& component : owner->components()) {
        if (component->serial() == serial) return component->alive() ? component.get() : nullptr;
    }
    return nullptr;
}

std::uint64_t serial_of(const Component& component) { return component.serial(); }

ObjectRef owner_of(const Component& component) { return ObjectRef(&component.object()); }

}  // namespace detail

}  // namespace engine
