/*
 * Steps the app frame by frame, taking clock, modules, world hooks and routines in a fixed order,
 * and swaps scenes. A load requested during a frame takes effect at its end, after rendering and
 * the destroys, while start_scene applies one at once.
 */
#include "engine/core/engine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

Engine::Engine(EngineSettings settings) : random_(settings.random_seed) {}

Engine::~Engine() {
    // Objects go while the modules that mirror their components still exist.
    world_.destroy_everything();
}

void Engine::step_frame(double frame_seconds) { step_frame(frame_seconds, frame_seconds); }

void Engine::step_frame(double frame_seconds, double real_seconds) {
    clock_.begin_frame(frame_seconds, real_seconds);
    for (Module& entry : modules_) entry.module->on_frame_begin();

    world_.run_creation_hooks();
    world_.run_start_hooks();

    // From an empty accumulator at scale 1, a 0.05 s frame gives two steps and carries 0.01 s
    // over; a short frame may give none.
    const int steps = clock_.take_physics_steps();
    for (int i = 0; i < steps; ++i) {
        // While this is set, delta_time() returns the fixed step to hooks and modules alike.
        clock_.set_in_physics_step(true);
        world_.run_physics_step_hooks();
        for (Module& entry : modules_) entry.module->on_physics_step(Clock::fixed_step);
        clock_.set_in_physics_step(false);
    }

    world_.run_frame_step_hooks();
    routines_.resume_due();

    for (Module& entry : modules_) entry.module->on_render();
    world_.run_after_render_hooks();

    world_.process_destroys();
    apply_scene_load();
}

void Engine::start_scene(std::string_view name) {
    scenes_.load(name);
    apply_scene_load();
}

void Engine::apply_scene_load() {
    std::optional<Scenes::Entry> entry = scenes_.take_pending();
    if (!entry) return;
    world_.destroy_scene_objects();
    for (Module& entry_module : modules_) entry_module.module->on_scene_loading();
    // The new scene is the active one while it builds and wakes.
    scenes_.mark_loaded(*entry);
    {
        World::BuildScope scope(world_);
        entry->builder(*this);
    }
    for (Module& entry_module : modules_) entry_module.module->on_scene_loaded();
}

void Engine::throw_missing_module(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as deleter; if demangling
    // fails, the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    throw std::logic_error("The engine has no " + name + " module: the app adds it at start-up");
}

void Engine::pause_app(bool paused) {
    for (Module& entry : modules_) entry.module->on_app_pause(paused);
    world_.run_app_pause_hooks(paused);
}

void Engine::quit_app() {
    if (quit_reported_) return;
    // Set before the hooks run, so a hook calling quit_app again returns at once.
    quit_reported_ = true;
    world_.run_app_quit_hooks();
}

}  // namespace engine
