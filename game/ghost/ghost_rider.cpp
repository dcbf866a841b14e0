/*
 * Replays a stored run beside the live bike. At the start the ghost file of the current level and
 * chosen bike is read and checked, and a renderer-only copy of the bike is built from it. Physics
 * steps then advance a counter once the level clock runs, and each frame places the copied parts
 * at the poses of that step. An empty parts_ means there is no ghost, and both step methods then
 * do nothing.
 */
#include "game/ghost/ghost_rider.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/ghost/ghost_parts.h"
#include "game/level/game_play.h"
#include "game/prefs.h"
#include "game/settings_switches.h"
#include "platform/file_shelf.h"

namespace game::ghost {

namespace {

bool has_look(const engine::Object& object) {
    return object.get_component_in_children<engine::MeshRenderer>(true) != nullptr;
}

std::string refusal(std::string_view file, std::string_view reason) {
    std::string line = "No ghost: ";
    line.append(file).append(" is refused: ").append(reason);
    return line;
}

}  // namespace

void GhostRider::on_start() {
    const GamePlay* level = GamePlay::Instance.get();
    engine::Object* bike = level ? level->CurrentBall.get() : nullptr;
    if (!bike || !ghosts_enabled(preferences(engine()))) return;
    std::optional<GhostTrack> track = read_track();
    if (!track) return;
    int parts = 0;
    for_each_part(*bike, [&parts](engine::Object&) { ++parts; });
    // Poses are matched to parts by position in the visiting order alone, so a different count
    // would put poses on the wrong parts or index past a step's end.
    if (parts != track->parts) {
        std::string reason = "it follows ";
        reason.append(std::to_string(track->parts)).append(" parts and this bike has ").append(std::to_string(parts));
        engine().log().error(refusal(file_name(track->level, track->bike), reason));
        return;
    }
    track_ = std::move(*track);
    build_look(*bike);
    // Puts the parts at their first pose straight away, so the new objects do not wait at their
    // creation position for the next frame.
    on_frame_step();
}

std::optional<GhostTrack> GhostRider::read_track() {
    const platform::FileShelf* shelf = engine().module<platform::FileShelf>();
    if (!shelf) return std::nullopt;
    // Dereferenced without a test because on_start calls this only after finding a bike through
    // the live level.
    const GamePlay& level = *GamePlay::Instance.get();
    const int bike = preferences(engine()).get_int(keys::SaveBikeValue);
    const std::string name = file_name(level.currentLevelIndex, bike);
    const std::optional<std::string> bytes = shelf->read(name);
    if (!bytes) return std::nullopt;
    GhostRead read = read_ghost(*bytes);
    if (!read) {
        engine().log().error(refusal(name, read.error));
        return std::nullopt;
    }
    // A renamed or copied file still passes its checksum, so the level and bike stored inside must
    // also agree with the name it was found under.
    if (read.track->level != level.currentLevelIndex || read.track->bike != bike) {
        engine().log().error(refusal(name, "it is the ghost of another level or bike"));
        return std::nullopt;
    }
    return std::move(read.track);
}

void GhostRider::build_look(engine::Object& bike) {
    engine::World& world = this->world();
    engine::Object& look = world.create("Ghost Look", &object());
    look_ = look;
    for_each_part(bike, [&](engine::Object& part) {
        engine::Object& ghost_part = world.create(std::string("Ghost ").append(part.name()), &look);
        // Only the scale is copied here; position and rotation are overwritten from the track by
        // on_frame_step.
        ghost_part.transform().set_local_scale(part.transform().local_scale());
        copy_look(part, ghost_part);
        // Appended in visiting order, which is the track's order, so parts_[i] pairs with
        // poses[i].
        parts_.emplace_back(ghost_part);
    });
}

// Copies the drawn pieces under one part, recursively. They keep their local offsets, so moving
// the part's object carries them along without poses of their own.
void GhostRider::copy_look(const engine::Object& from, engine::Object& to) {
    if (const auto* renderer = from.get_component<engine::MeshRenderer>()) {
        to.add_component<engine::MeshRenderer>(renderer->mesh(), GhostMaterial).set_enabled(renderer->enabled());
    }
    for (const engine::Object* child : from.children()) {
        // A child with a body of its own is a part of its own; one with nothing drawn is left out.
        if (child->get_component<engine::RigidBody>() || !has_look(*child)) continue;
        engine::Object& copy = world().create(child->name(), &to);
        copy.transform().set_local_position(child->transform().local_position());
        copy.transform().set_local_rotation(child->transform().local_rotation());
        copy.transform().set_local_scale(child->transform().local_scale());
        copy_look(*child, copy);
    }
}

bool GhostRider::shown() const {
    const engine::Object* look = look_.get();
    return look && look->active_in_hierarchy();
}

void GhostRider::on_physics_step() {
    if (parts_.empty()) return;
    // The clock is needed only to begin: once started_ is set, steps go on counting even if the
    // clock object is hidden later.
    if (!started_ && !level_clock_running()) return;
    started_ = true;
    ++steps_;
}

void GhostRider::on_frame_step() {
    if (parts_.empty()) return;
    // The run's last pose was its finish: the ghost has crossed the line and is gone.
    const bool riding = steps_ < track_.steps();
    engine::Object* look = look_.get();
    if (!look) return;
    if (look->active_self() != riding) look->set_active(riding);
    // Must come before step(), which does no range check. A track of 100 steps is drawn for steps
    // 0 to 99; at 100 the look is hidden and no pose is read.
    if (!riding) return;
    const std::span<const PartPose> poses = track_.step(steps_);
    const engine::Vec3 beside(0.0f, 0.0f, DepthOffset);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (engine::Object* part = parts_[i].get()) {
            part->transform().set_position_and_rotation(poses[i].position + beside, poses[i].rotation);
        }
    }
}

}  // namespace game::ghost
