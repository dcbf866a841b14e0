#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class Behaviour;
class Engine;

/// Owns every object of the running app and calls the behaviours' hooks.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    /// Creates an active object, as a child of `parent` when given.
    Object& create(std::string name, Object* parent = nullptr);
    /// Queues the object and its children for destruction at the end of the frame.
    void destroy(Object& object);

    /// The first active object with this tag, or null.
    Object* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const;
    /// The first active object with this name, or null.
    Object* find(std::string_view name) const;
    /// The first live component of type T on an active object, or null.
    template <class T>
    T* find_component() const {
        for (const Slot& slot : slots_) {
            if (slot.object && slot.object->active_in_hierarchy() && !slot.object->destroy_pending()) {
                if (T* found = slot.object->template get_component<T>()) return found;
            }
        }
        return nullptr;
    }
    std::size_t object_count() const { return live_count_; }
    void for_each_object(const std::function<void(Object&)>& visit) const;

    /// While a build scope is open, creation hooks wait until the outermost
    /// scope closes, so builders can wire fields before behaviours wake.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // The frame steps, called by the engine in frame order.
    void run_creation_hooks();
    void run_start_hooks();
    void run_physics_step_hooks();
    void run_frame_step_hooks();
    void run_after_render_hooks();
    void run_app_pause_hooks(bool paused);
    void run_app_quit_hooks();
    /// Frees what was destroyed during the frame; returns whether anything went.
    bool process_destroys();
    /// A scene load: every object that is not persistent goes now.
    void destroy_scene_objects();
    /// Every object goes now (shutdown).
    void destroy_everything();

    /// Calls `hook` on every behaviour that is created, started (when asked), enabled and active.
    void for_each_active_behaviour(const std::function<void(Behaviour&)>& hook) const;

    static World* from_id(std::uint32_t id);
    std::uint32_t id() const { return id_; }
    Object* resolve(std::uint32_t index, std::uint32_t generation) const;

private:
    friend class Object;
    friend class Behaviour;

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 0;
    };

    /// Keeps tagged_ in step with the object's tag (Object::set_tag).
    void note_tag(Object& object);
    /// What find() or find_with_tag() would answer may have changed: an object made, queued for
    /// destruction, freed, renamed, retagged, or made active or inactive in the hierarchy.
    void note_lookup_change() { ++lookup_version_; }
    template <class Search>
    Object* remembered(std::string_view key, bool by_tag, const Search& search) const;
    template <class Visit>
    void visit_with_tag(std::string_view tag, const Visit& visit) const;

    void register_component(Component& component);
    void unregister_component(Component& component);
    void active_changed(Object& object, bool active);
    void behaviour_enabled_changed(Behaviour& behaviour);
    void notify_enable_state(Behaviour& behaviour);
    void create_behaviour(Behaviour& behaviour);
    void mark_for_destroy(Object& object);
    void free_object(Object& object);
    void free_now(std::vector<Object*> roots);
    void compact_behaviours();
    template <class Hook>
    void run_hooks(bool need_started, Hook hook);

    /// The behaviours that may use one of the hooks run every frame or step, in creation order. One
    /// whose class leaves the hook as it is goes at its first call: most of a level's behaviours
    /// use none of the three, and each frame would otherwise visit them all three times.
    struct HookUsers {
        unsigned hook = 0;
        std::vector<Behaviour*> behaviours;
        bool has_gaps = false;
    };
    template <class Hook>
    void run_hook_users(HookUsers& users, Hook hook);
    void list_hook_users();

    Engine& engine_;
    std::uint32_t id_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    /// Slots of the objects with a tag other than the default, in slot order: the tag searches run
    /// every frame, and only a few of a level's thousands of objects carry a tag.
    std::vector<std::uint32_t> tagged_;
    /// Answers of find() and find_with_tag() while nothing they read has changed: a level asks for
    /// its start, finish, rider and traps by name or tag every frame.
    struct RememberedFind {
        std::string key;
        bool by_tag = false;
        std::uint64_t version = 0;
        Object* found = nullptr;
    };
    mutable std::vector<RememberedFind> remembered_finds_;
    std::uint64_t lookup_version_ = 0;
    std::size_t live_count_ = 0;
    std::vector<Behaviour*> behaviours_;  // creation order; null where one was removed
    bool behaviours_need_compaction_ = false;
    HookUsers frame_step_users_;
    HookUsers physics_step_users_;
    HookUsers after_render_users_;
    // Whether a behaviour may wait to be created, or to be started: without, the creation and start
    // passes of a frame have nothing to look for.
    bool creation_pending_ = false;
    bool start_pending_ = false;
    std::vector<Object*> destroy_queue_;
    std::vector<Object*> objects_with_removed_components_;
    int build_depth_ = 0;
};

}  // namespace engine
