/*
 * Checks a built level root against a set of rules and returns one line for each finding, or an
 * empty list when there are none. check_level_root finds each group by name and hands most of them
 * to a function of their own; all add to one Findings, so a broken rule in one group does not hide
 * those in the next. Required groups are reported when missing, the others are checked only if
 * present. The tree is only read, not changed.
 */
#include "content/levels/level_check.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/checkpoint.h"
#include "game/world/arrow_up.h"
#include "game/world/destroy_mines.h"
#include "game/world/obstacle_controller.h"

namespace content {

namespace {

/// What the check has found so far, each line naming the object by its path from the root.
class Findings {
public:
    // Keeps a reference, so the root must outlive the findings; here they last for one check.
    explicit Findings(const engine::Object& root) : root_(root) {}
    void add(const engine::Object& object, std::string_view problem) {
        lines.push_back(fmt::format("{}: {}", path(object), problem));
    }
    std::vector<std::string> lines;

private:
    std::string path(const engine::Object& object) const {
        // Stops at the checked root even when that has a parent of its own, so a path reads like
        // "Level_1/Track/Wall".
        if (&object == &root_ || !object.parent()) return object.name();
        return path(*object.parent()) + "/" + object.name();
    }
    const engine::Object& root_;
};

// Looks at all the colliders on the object itself: one solid collider among triggers is enough,
// but a collider on a child does not count.
bool has_solid_collider(const engine::Object& object) {
    std::vector<engine::Collider*> colliders;
    object.get_components(colliders);
    for (const engine::Collider* collider : colliders) {
        if (!collider->is_trigger()) return true;
    }
    return false;
}

// Unlike has_solid_collider, this asks only the one collider that get_component returns.
bool has_trigger(const engine::Object& object) {
    const auto* collider = object.get_component<engine::Collider>();
    return collider && collider->is_trigger();
}

// Counts triggers as well as solid colliders, and goes down through the children at any depth
// until it meets the first.
bool any_collider_below(const engine::Object& object) {
    if (object.get_component<engine::Collider>()) return true;
    for (const engine::Object* child : object.children()) {
        if (any_collider_below(*child)) return true;
    }
    return false;
}

void check_track(const engine::Object& track, Findings& found) {
    for (const engine::Object* piece : track.children()) {
        if (!has_solid_collider(*piece)) found.add(*piece, "a track piece needs a solid collider");
        const bool wall = piece->name() == "Wall";
        // The piece's name picks the rule: "Wall" must carry the tag "Untagged", and a piece of
        // any other name "Ground".
        if (wall ? !piece->compare_tag("Untagged") : !piece->compare_tag("Ground")) {
            found.add(*piece, wall ? "a wall must not be tagged (\"Untagged\")" : "a riding surface must be tagged \"Ground\"");
        }
    }
}

void check_checkpoints(const engine::Object& group, Findings& found) {
    // Order counts: the child at index 0 must be "Checkpoint 1", so a swapped pair gives two
    // findings.
    for (std::size_t i = 0; i < group.child_count(); ++i) {
        const engine::Object& point = *group.child(i);
        const std::string name = fmt::format("Checkpoint {}", i + 1);
        if (point.name() != name) found.add(point, fmt::format("must be named \"{}\"", name));
        if (!point.compare_tag("Checkpoint")) found.add(point, "must be tagged \"Checkpoint\"");
        if (!has_trigger(point)) found.add(point, "needs a trigger collider");
        if (!point.get_component<game::Checkpoint>()) found.add(point, "needs its checkpoint behaviour");
        if (point.child_count() < 2) found.add(point, "needs its looks before and after collection as children 0 and 1");
    }
}

/// A crash sends the bike back to the last checkpoint: past this much riding, doing a stretch again
/// tires more than it teaches.
constexpr float longest_checkpoint_gap = 160.0f;

void check_checkpoint_spacing(const engine::Object& group, const engine::Object* finish, Findings& found) {
    // The loop runs one past the last pair of checkpoints, so its final step measures from the
    // last checkpoint to the finish. With three checkpoints, i = 3 compares the third with the
    // finish; with none, nothing is measured.
    for (std::size_t i = 1; i <= group.child_count(); ++i) {
        const engine::Object& before = *group.child(i - 1);
        const engine::Object* next = i < group.child_count() ? group.child(i) : finish;
        if (!next) return;
        const float gap = next->transform().position().x - before.transform().position().x;
        // Measured along x only: checkpoints at 100 and 270 are 170 apart and reported, while a
        // gap of exactly 160 passes.
        if (gap > longest_checkpoint_gap) {
            found.add(*next, fmt::format("lies {:.1f} m after {}: at most {:.0f} m", gap, before.name(), longest_checkpoint_gap));
        }
    }
}

/// The object a trap or obstacle moves: it carries the drive, and every axis the drive's flags use is set.
void check_driven(const engine::Object& holder, Findings& found) {
    const auto* drive = holder.get_component_in_children<game::ObstacleController>(true);
    if (!drive) {
        found.add(holder, "needs an obstacle drive");
        return;
    }
    // The drive may sit on a child of the holder; body, collider and tag are looked for on the
    // drive's own object.
    const engine::Object& moved = drive->object();
    // The flags decide which axis objects are needed: with Mx and Rz set, X_Axis and Z_Axis must
    // be there and Y_Axis may be null.
    if ((drive->Mx || drive->Rx) && !drive->X_Axis) found.add(moved, "a move or spin about x needs its X_Axis object");
    if ((drive->My || drive->Ry) && !drive->Y_Axis) found.add(moved, "a move or spin about y needs its Y_Axis object");
    if ((drive->Mz || drive->Rz) && !drive->Z_Axis) found.add(moved, "a move along z or a swing needs its Z_Axis object");
    const auto* body = moved.get_component<engine::RigidBody>();
    if (!body || !body->is_kinematic()) found.add(moved, "a moving piece needs a kinematic body, or the bike passes through it");
    if (!has_solid_collider(moved)) found.add(moved, "a moving piece needs a solid collider");
    if (!moved.compare_tag("Ground") && !moved.compare_tag("Spike")) {
        found.add(moved, "a moving piece is ridden (\"Ground\") or kills (\"Spike\")");
    }
}

void check_traps(const engine::Object& group, Findings& found) {
    for (const engine::Object* trap : group.children()) {
        check_driven(*trap, found);
        // The sound may sit on a child of the trap, but its audio source must be on the very same
        // object as the sound.
        const auto* sound = trap->get_component_in_children<game::ArrowUp>(true);
        if (!sound) {
            found.add(*trap, "needs its trap sound (ArrowUp)");
        } else if (!sound->object().get_component<engine::AudioSource>()) {
            found.add(sound->object(), "the trap sound needs an audio source on its object");
        }
    }
}

void check_hazards(const engine::Object& group, Findings& found) {
    for (const engine::Object* hazard : group.children()) {
        if (!hazard->compare_tag("Spike") && !hazard->compare_tag("DeadCollider")) {
            found.add(*hazard, "must be tagged \"Spike\" or \"DeadCollider\"");
        }
        if (!hazard->get_component<engine::BoxCollider>()) found.add(*hazard, "needs a box collider");
        // Only "Spike" has to be solid; a "DeadCollider" passes with a trigger box.
        if (hazard->compare_tag("Spike") && !has_solid_collider(*hazard)) found.add(*hazard, "spikes kill only when solid");
    }
}

void check_mines(const engine::Object& group, Findings& found) {
    for (const engine::Object* mine : group.children()) {
        if (!mine->compare_tag("DestroyAbleMines")) found.add(*mine, "must be tagged \"DestroyAbleMines\"");
        const auto* box = mine->get_component<engine::BoxCollider>();
        if (!box || !box->is_trigger()) found.add(*mine, "needs a trigger box collider, which a blast switches off");
        if (!mine->get_component<engine::MeshRenderer>()) found.add(*mine, "needs a mesh renderer on its own object");
        if (!mine->get_component<game::DestroyMines>()) found.add(*mine, "needs DestroyMines, or it stays spent");
    }
}

void check_drawn_only(const engine::Object& group, Findings& found) {
    for (const engine::Object* prop : group.children()) {
        if (any_collider_below(*prop)) found.add(*prop, "scenery is drawn only: no collider");
    }
}

}  // namespace

std::vector<std::string> check_level_root(const engine::Object& root, int index) {
    Findings found(root);
    const std::string name = fmt::format("Level_{}", index + 1);
    if (root.name() != name) found.add(root, fmt::format("the level root must be named \"{}\"", name));
    // Reports a missing group and returns null, which the callers test before going on, so one
    // missing group gives one finding here.
    const auto required = [&](std::string_view child) -> const engine::Object* {
        const engine::Object* group = root.find_child(child);
        if (!group) found.add(root, fmt::format("has no \"{}\"", child));
        return group;
    };
    if (const auto* track = required("Track")) check_track(*track, found);
    const auto* points = required("Checkpoints");
    if (points) check_checkpoints(*points, found);
    const auto* finish = required("Finish");
    if (finish) {
        if (!finish->compare_tag("Finish")) found.add(*finish, "must be tagged \"Finish\"");
        if (!has_trigger(*finish)) found.add(*finish, "needs a trigger collider");
    }
    // Comes after the finish lookup because the last gap ends there; a missing finish is passed as
    // null and ends the measuring.
    if (points) check_checkpoint_spacing(*points, finish, found);
    // The null test comes first: a missing object is already reported and must not be read for its
    // tag.
    if (const auto* start = required("StartPoint"); start && !start->compare_tag("StartPoint")) {
        found.add(*start, "must be tagged \"StartPoint\"");
    }
    if (const auto* lerp = required("Lerp"); lerp && !lerp->compare_tag("Lerp")) found.add(*lerp, "must be tagged \"Lerp\"");
    // From here on the groups are optional: a level without them yields no finding.
    if (const auto* group = root.find_child("Obstacles")) {
        for (const engine::Object* obstacle : group->children()) check_driven(*obstacle, found);
    }
    if (const auto* group = root.find_child("Traps")) check_traps(*group, found);
    if (const auto* group = root.find_child("Hazards")) check_hazards(*group, found);
    if (const auto* group = root.find_child("Mines")) check_mines(*group, found);
    if (const auto* group = root.find_child("Props")) check_drawn_only(*group, found);
    if (const auto* group = root.find_child("Scenery")) check_drawn_only(*group, found);
    return found.lines;
}

}  // namespace content
