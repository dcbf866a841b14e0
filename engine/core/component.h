#pragma once

#include <cstdint>

namespace engine {

class Engine;
class Object;
class Transform;
class World;

/// Something attached to an object: a behaviour, a rigid body, a collider, a
/// renderer. The object owns it. Subsystems that mirror components elsewhere
/// (the physics world, the renderer) follow the object through the three
/// notifications below.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    World& world() const;

    /// False from the moment the component is removed or its object destroyed.
    bool alive() const { return !detached_; }
    std::uint64_t serial() const { return serial_; }

protected:
    /// The component has just been added (its object's activation is known).
    virtual void on_attached() {}
    /// Its object became active or inactive in the hierarchy.
    virtual void on_activation_changed(bool /*active_in_hierarchy*/) {}
    /// The component is being removed, or its object destroyed. Called once.
    virtual void on_detached() {}

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    std::uint64_t serial_ = 0;
    bool detached_ = false;
};

}  // namespace engine
