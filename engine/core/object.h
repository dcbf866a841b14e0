#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;
class World;

/// Everything in a scene is an object: a name, a tag, a layer, an active flag,
/// a place in the hierarchy, a transform and components. The world owns it;
/// keep an ObjectRef, not a pointer, past the current call.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    /// The tag every object starts with.
    static constexpr std::string_view default_tag = "Untagged";
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Object* parent() const { return parent_; }
    /// Re-parents the object, keeping its world position and rotation unless told otherwise.
    void set_parent(Object* parent, bool keep_world_transform = true);
    const std::vector<Object*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// The direct child with this name, or null.
    Object* find_child(std::string_view name) const;
    /// This object or the first descendant (depth first) with this name, or null.
    Object* find_in_tree(std::string_view name);
    Object& root();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    /// The first live component of type T on this object, or null.
    template <class T>
    T* get_component() const {
        for (const auto& component : components_) {
            if (component->alive()) {
                if (auto* match = dynamic_cast<T*>(component.get())) return match;
            }
        }
        return nullptr;
    }
    /// The first live component of type T on this object or a descendant (depth first), or null.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_) {
            if (T* own = get_component<T>()) return own;
        }
        for (const Object* child : children_) {
            if (T* found = child->get_component_in_children<T>(include_inactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void get_components(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (component->alive()) {
                if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
            }
        }
    }
    /// Removes a component at once: its subsystem forgets it now, its memory goes at the end of the frame.
    void remove_component(Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Sends a message by name to every behaviour on this object; logs when none handles it.
    void send_message(std::string_view name, int argument = 0);

    /// Kept across scene loads (a root object only; a child follows its root).
    void set_persistent(bool persistent) { persistent_ = persistent; }
    bool persistent() const { return persistent_; }
    bool destroy_pending() const { return destroy_pending_; }

    ObjectRef ref() const { return ObjectRef(this); }
    World& world() const { return world_; }
    Engine& engine() const;

private:
    friend class World;
    friend class ObjectRef;

    Object(World& world, std::string name, std::uint32_t index, std::uint32_t generation);
    void attach(std::unique_ptr<Component> component);
    void update_active_in_hierarchy();

    World& world_;
    std::string name_;
    std::string tag_{default_tag};
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool persistent_ = false;
    bool destroy_pending_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t index_;
    std::uint32_t generation_;
};

}  // namespace engine
