/*
 * Passes a behaviour's enabling on to the world and its routines to the scheduler. Routines are
 * hosted on the object, so stopping all of them also stops those its other behaviours started.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"

namespace engine {

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed here, so the world reads the new value.
    world().behaviour_enabled_changed(*this);
}

bool Behaviour::active_and_enabled() const { return alive() && enabled_ && object().active_in_hierarchy(); }

RoutineHandle Behaviour::start_routine(Routine routine) {
    return engine().routines().start(ObjectRef(&object()), std::move(routine));
}

void Behaviour::stop_routine(RoutineHandle routine) { engine().routines().stop(routine); }

void Behaviour::stop_all_routines() { engine().routines().stop_all(ObjectRef(&object())); }

}  // namespace engine
