#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

struct EngineSettings {
    std::uint64_t random_seed = 20261223;
};

/// The running app: world, clock, routines, scenes, log, random numbers and
/// the plugged-in modules, stepped one frame at a time.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    Scenes& scenes() { return scenes_; }
    Log& log() { return log_; }
    Random& random() { return random_; }

    /// One whole frame in the engine's frame order. `real_seconds` defaults to
    /// `frame_seconds` (headless runs have no other clock).
    void step_frame(double frame_seconds = Clock::default_headless_frame_time);
    void step_frame(double frame_seconds, double real_seconds);

    /// Loads a scene right away, outside any frame (the first scene of a run).
    void start_scene(std::string_view name);

    /// The app went to the background (true) or came back (false).
    void pause_app(bool paused);
    /// The app is closing: quit hooks run once.
    void quit_app();
    bool quit_reported() const { return quit_reported_; }

    /// Adds a module under the type T it is looked up by (an interface or itself).
    template <class T>
    T& add_module(std::unique_ptr<T> module) {
        T& added = *module;
        modules_.push_back(Module{&typeid(T), std::move(module)});
        return added;
    }
    /// The module added under T, or null: for modules a run may go without (sound, a rating prompt).
    template <class T>
    T* module() const {
        // Behaviours look modules up every frame: the same type_info object answers at once, and
        // only a lookup that finds none that way compares the names.
        for (const Module& entry : modules_) {
            if (entry.type == &typeid(T)) return static_cast<T*>(entry.module.get());
        }
        for (const Module& entry : modules_) {
            if (*entry.type == typeid(T)) return static_cast<T*>(entry.module.get());
        }
        return nullptr;
    }
    /// The module added under T, for modules every run of the app installs: a
    /// missing one is a wiring mistake, and throws std::logic_error naming T.
    template <class T>
    T& require() const {
        if (T* found = module<T>()) return *found;
        throw_missing_module(typeid(T));
    }

private:
    struct Module {
        const std::type_info* type;
        std::unique_ptr<EngineModule> module;
    };

    void apply_scene_load();
    [[noreturn]] static void throw_missing_module(const std::type_info& type);

    Log log_;
    Clock clock_;
    Random random_;
    Scenes scenes_{log_};
    RoutineScheduler routines_{clock_};
    std::vector<Module> modules_;
    World world_{*this};  // last: its objects go before the modules they live in
    bool quit_reported_ = false;
};

}  // namespace engine
