/*
 * Keeps objects in numbered slots and drives their behaviours through life: on_create, on_enable,
 * on_start, the per-frame hooks, on_disable and on_destroy. An object is found again by world id,
 * slot index and generation, which from_id() and resolve() turn into a pointer or null. Components
 * enter through register_component(), and flags tell the creation and start passes whether there
 * is work. destroy() only marks and queues; process_destroys() frees, then closes the gaps in
 * behaviours_ and rebuilds the hook lists. Those lists can hold pointers to freed behaviours in
 * between, so it must not run inside a hook pass.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

struct LiveWorld {
    std::uint32_t id;
    World* world;
};

// Handles find their world here, so a handle outliving its world tests false.
std::vector<LiveWorld>& live_worlds() {
    static std::vector<LiveWorld> worlds;
    return worlds;
}

// The world the last look-up found: nearly every handle names the one world there is, and handles
// are resolved thousands of times a frame. Ids are never used twice; 0 names no world.
LiveWorld last_found{0, nullptr};

std::uint32_t next_world_id() {
    static std::uint32_t next = 1;
    return next++;
}

std::uint64_t next_component_serial() {
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

World::World(Engine& engine) : engine_(engine), id_(next_world_id()) {
    frame_step_users_.hook = Behaviour::frame_step_hook;
    physics_step_users_.hook = Behaviour::physics_step_hook;
    after_render_users_.hook = Behaviour::after_render_hook;
    live_worlds().push_back({id_, this});
    behaviours_.reserve(2048);
    destroy_queue_.reserve(256);
}

World::~World() {
    // Runs while the world is still listed, because free_now() reaches the objects through
    // handles, and those find the world in live_worlds().
    destroy_everything();
    auto& worlds = live_worlds();
    worlds.erase(std::remove_if(worlds.begin(), worlds.end(), [this](const LiveWorld& w) { return w.world == this; }),
                 worlds.end());
    if (last_found.world == this) last_found = LiveWorld{0, nullptr};
}

World* World::from_id(std::uint32_t id) {
    if (id == last_found.id) return last_found.world;
    for (const LiveWorld& live : live_worlds()) {
        if (live.id == id) {
            last_found = live;
            return live.world;
        }
    }
    return nullptr;
}

Object* World::resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // Generations rise by one on creation and one on freeing. A slot's first object has 1, the
    // freed slot 2, the next object 3, so a handle kept from the first no longer matches.
    return slot.generation == generation ? slot.object.get() : nullptr;
}

Object& World::create(std::string name, Object* parent) {
    std::uint32_t index = 0;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after emplace_back(), which may move the slots. The objects stay where they are, since
    // a slot holds only a pointer.
    Slot& slot = slots_[index];
    ++slot.generation;
    slot.object.reset(new Object(*this, std::move(name), index, slot.generation));
    ++live_count_;
    Object& object = *slot.object;
    note_lookup_change();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.active_in_hierarchy_ = parent->active_in_hierarchy_;
    }
    return object;
}

void World::destroy(Object& object) {
    if (object.destroy_pending_) return;
    // Only the root of the destroyed tree is queued; its children are marked and go with it in
    // free_object(). A later destroy() of a marked child returns early.
    destroy_queue_.push_back(&object);
    mark_for_destroy(object);
}

void World::mark_for_destroy(Object& object) {
    object.destroy_pending_ = true;
    note_lookup_change();
    for (Object* child : object.children_) mark_for_destroy(*child);
}

template <class Visit>
void World::visit_with_tag(std::string_view tag, const Visit& visit) const {
    const auto matches = [tag](const Object* object) {
        return object && object->active_in_hierarchy_ && !object->destroy_pending_ && object->tag_ == tag;
    };
    if (tag == Object::default_tag) {
        for (const Slot& slot : slots_) {
            if (matches(slot.object.get()) && !visit(*slot.object)) return;
        }
        return;
    }
    for (const std::uint32_t index : tagged_) {
        if (matches(slots_[index].object.get()) && !visit(*slots_[index].object)) return;
    }
}

// Answers from the kept result while lookup_version_ is the one it was found at, and searches
// again otherwise. A result kept at version 40 serves until some change makes it 41. Null is kept
// as well, so a missing name is not searched for each time.
template <class Search>
Object* World::remembered(std::string_view key, bool by_tag, const Search& search) const {
    constexpr std::size_t most_remembered = 16;
    RememberedFind* entry = nullptr;
    for (RememberedFind& remembered : remembered_finds_) {
        if (remembered.by_tag == by_tag && remembered.key == key) entry = &remembered;
    }
    if (entry && entry->version == lookup_version_) return entry->found;
    if (!entry) {
        // The seventeenth different key empties the whole list; the dropped answers are simply
        // searched for again.
        if (remembered_finds_.size() >= most_remembered) remembered_finds_.clear();
        entry = &remembered_finds_.emplace_back(RememberedFind{.key = std::string(key), .by_tag = by_tag});
    }
    entry->version = lookup_version_;
    entry->found = search();
    return entry->found;
}

Object* World::find_with_tag(std::string_view tag) const {
    return remembered(tag, true, [this, tag] {
        Object* found = nullptr;
        visit_with_tag(tag, [&found](Object& object) {
            found = &object;
            return false;
        });
        return found;
    });
}

void World::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    visit_with_tag(tag, [&out](Object& object) {
        out.push_back(&object);
        return true;
    });
}

void World::note_tag(Object& object) {
    note_lookup_change();
    // tagged_ stays sorted and free of duplicates, so find_with_tag() returns the object in the
    // lowest slot. With {2, 7} listed, tagging slot 5 gives {2, 5, 7}; changing one non-default
    // tag for another leaves the list alone.
    const auto at = std::lower_bound(tagged_.begin(), tagged_.end(), object.index_);
    const bool listed = at != tagged_.end() && *at == object.index_;
    const bool tagged = object.tag_ != Object::default_tag;
    if (tagged && !listed) tagged_.insert(at, object.index_);
    if (!tagged && listed) tagged_.erase(at);
}

Object* World::find(std::string_view name) const {
    return remembered(name, false, [this, name]() -> Object* {
        for (const Slot& slot : slots_) {
            Object* object = slot.object.get();
            if (object && object->active_in_hierarchy_ && !object->destroy_pending_ && object->name_ == name) {
                return object;
            }
        }
        return nullptr;
    });
}

// Inactive objects and those waiting for destruction are visited too. `visit` must not create
// objects: that could grow slots_ under the loop.
void World::for_each_object(const std::function<void(Object&)>& visit) const {
    for (const Slot& slot : slots_) {
        if (slot.object) visit(*slot.object);
    }
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.build_depth_; }

World::BuildScope::~BuildScope() {
    if (--world_.build_depth_ == 0) world_.run_creation_hooks();
}

void World::register_component(Component& component) {
    component.serial_ = next_component_serial();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->index_in_world_ = behaviours_.size();
        behaviours_.push_back(behaviour);
        // Joins all three lists, as whether a hook is unused shows only after its first call;
        // run_hook_users() takes it out then.
        for (HookUsers* users : {&frame_step_users_, &physics_step_users_, &after_render_users_}) {
            users->behaviours.push_back(behaviour);
        }
    }
    component.on_attached();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // Outside a build, a behaviour added to an active object wakes at once.
        if (build_depth_ == 0 && component.object().active_in_hierarchy()) create_behaviour(*behaviour);
        // A behaviour held back by an open build scope or an inactive object is left for
        // run_creation_hooks() or active_changed().
        if (!behaviour->created_) creation_pending_ = true;
    }
}

void World::unregister_component(Component& component) {
    if (component.detached_) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->enable_notified_) {
            behaviour->enable_notified_ = false;
            behaviour->on_disable();
        }
        if (behaviour->created_) behaviour->on_destroy();
        // Nulled, not erased, so loops over behaviours_ by index keep their place. The component
        // itself stays allocated until process_destroys() drops it or its object is freed.
        behaviours_[behaviour->index_in_world_] = nullptr;
        behaviours_need_compaction_ = true;
    }
    component.detached_ = true;
    component.on_detached();
    Object& owner = component.object();
    if (std::find(objects_with_removed_components_.begin(), objects_with_removed_components_.end(), &owner) ==
        objects_with_removed_components_.end()) {
        objects_with_removed_components_.push_back(&owner);
    }
}

void World::create_behaviour(Behaviour& behaviour) {
    if (behaviour.created_ || behaviour.detached_) return;
    // Set before on_create(), so an activation change made inside it cannot create the behaviour
    // twice. A disabled behaviour on an active object is still created; only its on_enable()
    // waits.
    behaviour.created_ = true;
    start_pending_ = true;
    behaviour.on_create();
    notify_enable_state(behaviour);
}

void World::notify_enable_state(Behaviour& behaviour) {
    if (!behaviour.created_ || behaviour.detached_) return;
    const bool should = behaviour.enabled_ && behaviour.object().active_in_hierarchy();
    if (should == behaviour.enable_notified_) return;
    // enable_notified_ holds what the behaviour was last told, so on_enable() and on_disable()
    // take turns. Disabling a behaviour whose object is already inactive calls nothing. Stored
    // before the hook, so a nested change compares with the new state.
    behaviour.enable_notified_ = should;
    if (should) {
        behaviour.on_enable();
    } else {
        behaviour.on_disable();
    }
}

void World::behaviour_enabled_changed(Behaviour& behaviour) {
    if (behaviour.enabled_) start_pending_ = true;
    notify_enable_state(behaviour);
}

void World::active_changed(Object& object, bool active) {
    note_lookup_change();
    if (active) start_pending_ = true;
    if (!active) engine_.routines().stop_all(ObjectRef(&object));
    // By index, as the hooks may add components to this very object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.detached_) continue;
        component.on_activation_changed(active);
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            if (active && !behaviour->created_) {
                if (build_depth_ == 0) create_behaviour(*behaviour);
                if (!behaviour->created_) creation_pending_ = true;
            } else {
                notify_enable_state(*behaviour);
            }
        }
    }
}

template <class Hook>
void World::run_hooks(bool need_started, Hook hook) {
    // Behaviours added by a hook join at the end and are not started yet, so they wait for their first frame.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour == nullptr || !behaviour->created_ || !behaviour->enabled_) continue;
        if (need_started && !behaviour->started_) continue;
        if (!behaviour->object().active_in_hierarchy()) continue;
        hook(*behaviour);
    }
}

template <class Hook>
void World::run_hook_users(HookUsers& users, Hook hook) {
    // As run_hooks(true, hook), over the users only.
    const std::size_t count = users.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = users.behaviours[i];
        // Removal does not null entries in these lists, so detached_ is tested here.
        if (behaviour == nullptr || behaviour->detached_ || !behaviour->created_ || !behaviour->enabled_) continue;
        if (!behaviour->started_ || !behaviour->object().active_in_hierarchy()) continue;
        hook(*behaviour);
        if ((behaviour->unused_hooks_ & users.hook) != 0) {
            // Leaves a gap for now: erasing here would shift the later entries under the loop.
            // Gaps are closed once the loop is over.
            users.behaviours[i] = nullptr;
            users.has_gaps = true;
        }
    }
    if (users.has_gaps) {
        std::erase(users.behaviours, nullptr);
        users.has_gaps = false;
    }
}

// behaviours_ must hold no nulls here, so compact_behaviours() calls this last. Creation order
// carries over, and a behaviour is left out of a list only where its unused bit for that hook is
// set.
void World::list_hook_users() {
    for (HookUsers* users : {&frame_step_users_, &physics_step_users_, &after_render_users_}) {
        users->behaviours.clear();
        for (Behaviour* behaviour : behaviours_) {
            if ((behaviour->unused_hooks_ & users->hook) == 0) users->behaviours.push_back(behaviour);
        }
    }
}

void World::run_creation_hooks() {
    if (!creation_pending_) return;
    // Cleared first, so that behaviours registered by the hooks below can raise it again.
    creation_pending_ = false;
    // The size is read anew each round, so behaviours added by on_create() are reached in the same
    // pass. Inactive objects are passed over; active_changed() sees to their behaviours later.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && !behaviour->created_ && behaviour->object().active_in_hierarchy()) {
            create_behaviour(*behaviour);
        }
    }
}

void World::run_start_hooks() {
    if (!start_pending_) return;
    start_pending_ = false;
    // Unlike the creation pass, the count is fixed: what on_start() adds waits for the next pass.
    // Disabled or inactive behaviours are passed over too, and enabling or activating them sets
    // start_pending_ again.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour == nullptr || !behaviour->created_ || behaviour->started_ || !behaviour->enabled_) continue;
        // An object queued for destruction before its first frame never starts (a duplicate that removes itself).
        if (!behaviour->object().active_in_hierarchy() || behaviour->object().destroy_pending()) continue;
        behaviour->started_ = true;
        behaviour->on_start();
    }
}

void World::run_physics_step_hooks() {
    run_hook_users(physics_step_users_, [](Behaviour& behaviour) { behaviour.on_physics_step(); });
}

void World::run_frame_step_hooks() {
    run_hook_users(frame_step_users_, [](Behaviour& behaviour) { behaviour.on_frame_step(); });
}

void World::run_after_render_hooks() {
    run_hook_users(after_render_users_, [](Behaviour& behaviour) { behaviour.on_after_render(); });
}

void World::run_app_pause_hooks(bool paused) {
    run_hooks(false, [paused](Behaviour& behaviour) { behaviour.on_app_pause(paused); });
}

void World::run_app_quit_hooks() {
    run_hooks(false, [](Behaviour& behaviour) { behaviour.on_app_quit(); });
}

void World::for_each_active_behaviour(const std::function<void(Behaviour&)>& hook) const {
    // By index and up to the count at the start: a hook may add behaviours.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->created_ && behaviour->enabled_ && behaviour->object().active_in_hierarchy()) {
            hook(*behaviour);
        }
    }
}

void World::free_object(Object& object) {
    // Children first, so each object's behaviours see their children still in place.
    while (!object.children_.empty()) free_object(*object.children_.back());
    engine_.routines().stop_all(ObjectRef(&object));
    for (auto& component : object.components_) unregister_component(*component);
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        // This also ends the parent's loop in free_object(), which runs until children_ is empty.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    // unregister_component() may just have listed this object; process_destroys() would follow a
    // dangling pointer if it stayed.
    objects_with_removed_components_.erase(
        std::remove(objects_with_removed_components_.begin(), objects_with_removed_components_.end(), &object),
        objects_with_removed_components_.end());
    if (object.tag_ != Object::default_tag) {
        // Back to the default tag, so note_tag() takes the slot out of tagged_ before another
        // object uses it.
        object.tag_ = Object::default_tag;
        note_tag(object);
    }
    const std::uint32_t index = object.index_;
    // Looked up only after the hooks have run, as they may create objects and so move the slots.
    Slot& slot = slots_[index];
    note_lookup_change();
    ++slot.generation;  // every handle to it tests false from here on
    slot.object.reset();
    free_slots_.push_back(index);
    --live_count_;
}

void World::free_now(std::vector<Object*> roots) {
    // A root may go earlier as a child of another, or be freed by a destroy hook: hold handles.
    std::vector<ObjectRef> handles(roots.begin(), roots.end());
    for (const ObjectRef& handle : handles) {
        if (Object* root = handle.get()) free_object(*root);
    }
}

bool World::process_destroys() {
    bool any = false;
    // Destroy hooks may queue more objects; take them too.
    while (!destroy_queue_.empty()) {
        std::vector<Object*> roots;
        roots.swap(destroy_queue_);
        free_now(std::move(roots));
        any = true;
    }
    for (Object* object : objects_with_removed_components_) {
        auto& list = object->components_;
        // Components removed from surviving objects are deleted here. They do not count towards
        // the return value, which is true only when an object was queued.
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->detached_; }), list.end());
    }
    objects_with_removed_components_.clear();
    compact_behaviours();
    return any;
}

void World::compact_behaviours() {
    if (!behaviours_need_compaction_) return;
    std::size_t kept = 0;
    for (Behaviour* behaviour : behaviours_) {
        if (behaviour == nullptr) continue;
        behaviour->index_in_world_ = kept;
        // Entries move down in place, and index_in_world_ follows because unregister_component()
        // clears by it. From {A, null, B}, B moves to index 1 and two entries remain.
        behaviours_[kept++] = behaviour;
    }
    behaviours_.resize(kept);
    behaviours_need_compaction_ = false;
    // The lists held the ones just freed.
    list_hook_users();
}

void World::destroy_scene_objects() {
    std::vector<Object*> roots;
    for (const Slot& slot : slots_) {
        Object* object = slot.object.get();
        if (object && object->parent_ == nullptr && !object->persistent_) roots.push_back(object);
    }
    // All trees are marked before the first is freed, so destroy hooks searching by name or tag no
    // longer find those still to go.
    for (Object* root : roots) mark_for_destroy(*root);
    free_now(std::move(roots));
    process_destroys();
}

void World::destroy_everything() {
    std::vector<Object*> roots;
    for (const Slot& slot : slots_) {
        Object* object = slot.object.get();
        if (object && object->parent_ == nullptr) roots.push_back(object);
    }
    for (Object* root : roots) mark_for_destroy(*root);
    free_now(std::move(roots));
    process_destroys();
}

}  // namespace engine
