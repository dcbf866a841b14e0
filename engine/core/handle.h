#pragma once

#include <cstdint>

namespace engine {

class Object;
class Component;

/// A handle to an object that tests false once the object is destroyed, also
/// after a scene load and after its world is gone. Copy it freely; keep it in
/// statics and fields instead of a pointer.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const Object* object);  // NOLINT: a pointer converts to its handle (null to an empty one)
    ObjectRef(const Object& object);  // NOLINT

    Object* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    bool operator==(const ObjectRef& other) const = default;

private:
    friend class World;
    ObjectRef(std::uint32_t world_id, std::uint32_t index, std::uint32_t generation)
        : world_id_(world_id), index_(index), generation_(generation) {}

    std::uint32_t world_id_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
};

namespace detail {
Component* find_component(const ObjectRef& object, std::uint64_t serial);
std::uint64_t serial_of(const Component& component);
ObjectRef owner_of(const Component& component);
}  // namespace detail

/// A handle to one component (a behaviour, a rigid body, a joint...). It tests
/// false once the component or its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component)  // NOLINT: a pointer converts to its handle
        : object_(component ? detail::owner_of(*component) : ObjectRef()),
          serial_(component ? detail::serial_of(*component) : 0) {}
    Ref(T& component) : Ref(&component) {}  // NOLINT

    T* get() const {
        if (serial_ == 0) return nullptr;
        return static_cast<T*>(detail::find_component(object_, serial_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    ObjectRef object() const { return object_; }
    bool operator==(const Ref& other) const = default;

private:
    ObjectRef object_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
