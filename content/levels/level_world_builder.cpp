/*
 * Turns the lists of a LevelDef into live objects: each list gets a group under the root, and each
 * def in it becomes an object with its mesh, collider, tag and behaviour. Small helpers place,
 * draw and drive the pieces, so that obstacles and traps share one way of setting up motion.
 * Nothing moves here; the attached components do that later from the values written into them. The
 * meshes and materials come from two kits made once per build. The cut scene is built last and
 * left switched off, with a cue outside it to wake it.
 */
#include "content/levels/level_world_builder.h"

#include <string>

#include "content/art_kit/graveyard_props.h"
#include "content/levels/hazard_models.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/world/arrow_up.h"
#include "game/world/cut_scene_bike.h"
#include "game/world/destroy_mines.h"
#include "game/world/obstacle_controller.h"
#include "game/world/scenery_motion.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// Every piece on the riding line is as deep as the track (3 m), so a bike meets it wherever it rides.
constexpr float line_depth = 3.0f;
// An obstacle's y is its centre, so the riding surface lies half of this above it: a platform at y
// 2 is ridden at 2.25.
constexpr float platform_thickness = 0.5f;
// A saw's own spin, degrees per second: a blur that reads as danger.
constexpr float saw_spin = -540.0f;

// The position is local to the parent. Groups are created without an offset, so for their direct
// children it reads as a position under the level's root.
engine::Object& placed(engine::Engine& engine, const std::string& name, const Vec3& at, engine::Object& parent) {
    engine::Object& object = engine.world().create(name, &parent);
    object.transform().set_local_position(at);
    return object;
}

// Adds only the look. Whatever the bike should touch needs a collider of its own, sized separately
// by the caller.
void draw(engine::Object& object, engine::MeshHandle mesh, const engine::MaterialHandle& material) {
    object.add_component<engine::MeshRenderer>(std::move(mesh), material);
}

/// A body the physics moves only through its object: it carries or strikes the bike.
void make_kinematic(engine::Object& object) { object.add_component<engine::RigidBody>().set_kinematic(true); }

// Translates one motion into the controller's separate switches. The motion holds a single value,
// so at most one of the six axis flags is true; with none, they are all false and IsMovable is
// false too.
void drive(engine::Object& moved, ObstacleMotion motion, float max, float speed, bool reverse, bool world_space) {
    auto& drive = moved.add_component<game::ObstacleController>();
    // The three axis references all point at the same object, so whichever flag is set, the
    // controller acts on this piece.
    drive.X_Axis = drive.Y_Axis = drive.Z_Axis = moved;
    drive.IsMovable = motion != ObstacleMotion::none;
    drive.Mx = motion == ObstacleMotion::move_x;
    drive.My = motion == ObstacleMotion::move_y;
    drive.Mz = motion == ObstacleMotion::move_z;
    drive.Rx = motion == ObstacleMotion::spin_x;
    drive.Ry = motion == ObstacleMotion::spin_y;
    drive.Rz = motion == ObstacleMotion::swing_z;
    drive.Max = max;
    drive.Speed = speed;
    // Both toggles take the same start direction, so the caller need not say whether the motion is
    // a move or a turn.
    drive.Toggle = reverse;
    drive.ToggleR = reverse;
    drive.moveUnitsPerSecond.space = world_space ? engine::Space::world : engine::Space::self;
}

// The source sits on the moving part itself, not on the trap's fixed root, so the spatial sound
// comes from where the axe or arrow is.
void add_trap_sound(engine::Object& trap) {
    engine::AudioSourceSettings sound;
    sound.clip = "trap_whoosh";
    sound.volume = 0.6f;
    sound.spatial = true;
    trap.add_component<engine::AudioSource>(sound);
    trap.add_component<game::ArrowUp>();
}

// Builds a fixed pivot at the def's position and a piece at its centre. Mesh, collider and tag
// depend on the model; the kinematic body and the motion are added the same way for each of them
// after the switch.
void build_obstacle(engine::Engine& engine, const HazardKit& kit, const ObstacleDef& def, engine::Object& parent) {
    const std::string name(obstacle_model_name(def.model));
    // The pivot stays put: the moving piece's limits are read from its place under it.
    engine::Object& pivot = placed(engine, "Obstacle " + name, Vec3(def.x, def.y, 0.0f), parent);
    // Starts at zero under the pivot, so travel is measured from the def's own x and y: with y 3
    // and max 2, a vertical move is centred on height 3.
    engine::Object& piece = placed(engine, name, Vec3(0.0f), pivot);
    switch (def.model) {
        case ObstacleModel::platform: {
            const Vec3 size(def.size, platform_thickness, line_depth);
            draw(piece, engine::box_mesh(size), kit.slab);
            piece.add_component<engine::BoxCollider>().set_size(size);
            // The one obstacle tagged as ground; the other two models carry the lethal tag.
            piece.set_tag("Ground");
            break;
        }
        case ObstacleModel::log: {
            draw(piece, spiked_log_mesh(def.size), kit.wood);
            auto& round = piece.add_component<engine::CylinderCollider>();
            round.set_axis(engine::Axis::x);
            round.set_radius(0.5f);
            round.set_height(def.size);
            piece.set_tag("Spike");
            break;
        }
        case ObstacleModel::blade: {
            // The saw is a child so that its constant spin turns only the mesh. The collider, tag
            // and driven motion stay on the piece, whose own rotation is left to the controller.
            engine::Object& saw = placed(engine, "Saw", Vec3(0.0f), piece);
            draw(saw, saw_blade_mesh(def.size), kit.steel);
            saw.add_component<game::KunaiRotation>().zSpeed = saw_spin;
            auto& disc = piece.add_component<engine::CylinderCollider>();
            // The collider reaches 0.1 m past the drawn blade all round: a size of 2 gives a
            // radius of 1.1.
            disc.set_radius(def.size * 0.5f + 0.1f);
            disc.set_height(0.4f);
            piece.set_tag("Spike");
            break;
        }
    }
    make_kinematic(piece);
    drive(piece, def.motion, def.max, def.speed, def.reverse, def.world_space);
}

// The def gives the box's near end and bottom, while the collider is centred on its object, so the
// object goes half a length along and half a height up. With x 10, length 4, y 0 and height 0.6 it
// stands at (12, 0.3) and covers x 10 to 14.
void build_hazard(engine::Engine& engine, const HazardKit& kit, const HazardDef& def, engine::Object& parent) {
    const bool spikes = def.tag == HazardTag::spike;
    engine::Object& hazard = placed(engine, spikes ? "Spikes" : "Dead Zone",
                                    Vec3(def.x + def.length * 0.5f, def.y + def.height * 0.5f, 0.0f), parent);
    hazard.set_tag(std::string(hazard_tag_name(def.tag)));
    auto& box = hazard.add_component<engine::BoxCollider>();
    box.set_size(Vec3(def.length, def.height, line_depth));
    box.set_trigger(def.trigger);
    if (spikes) {
        // Steps back by the same halves, which puts the row's origin at the def's x and y again.
        // Changing one offset without the other parts the drawn spikes from their collider.
        engine::Object& look = placed(engine, "Spike Row", Vec3(-def.length * 0.5f, -def.height * 0.5f, 0.0f), hazard);
        draw(look, spike_row_mesh(def.length, def.height), kit.steel);
    } else {
        // A glowing miasma fills the zone, so a pit that kills looks like one.
        draw(hazard, engine::box_mesh(Vec3(def.length, def.height, line_depth * 0.9f)), kit.miasma);
    }
}

void build_mine(engine::Engine& engine, const HazardKit& kit, const MineDef& def, engine::Object& parent) {
    // Half buried: its studs stand up where a wheel meets them.
    engine::Object& mine = placed(engine, "Mine", Vec3(def.x, 0.3f, 0.0f), parent);
    mine.set_tag("DestroyAbleMines");
    draw(mine, mine_mesh(), kit.mine);
    auto& box = mine.add_component<engine::BoxCollider>();
    // Centred at height 0.3, the box runs from 0.15 m below the ground to 0.75 m above it, across
    // the full depth of the line.
    box.set_size(Vec3(0.8f, 0.9f, line_depth));
    box.set_trigger(true);
    mine.add_component<game::DestroyMines>();
}

// Only the axe moves. Posts and beam hang under the fixed root, so the swing leaves them standing.
void build_axe(engine::Engine& engine, const HazardKit& kit, const TrapDef& def, engine::Object& parent) {
    engine::Object& trap = placed(engine, "Axe Trap", Vec3(def.x, 0.0f, 0.0f), parent);
    // The gallows stands either side of the track, clear of the riding line.
    for (const float z : {-1.9f, 1.9f}) {
        // Centred at half its own height, each post rests on the ground and ends 0.4 m above the
        // pivot.
        engine::Object& post = placed(engine, "Post", Vec3(0.0f, (axe_pivot_height + 0.4f) * 0.5f, z), trap);
        draw(post, engine::box_mesh(Vec3(0.25f, axe_pivot_height + 0.4f, 0.25f)), kit.wood);
    }
    engine::Object& beam = placed(engine, "Beam", Vec3(0.0f, axe_pivot_height + 0.3f, 0.0f), trap);
    draw(beam, engine::box_mesh(Vec3(0.3f, 0.3f, 4.1f)), kit.wood);

    // The object's origin is the pivot, so turning it about z swings the whole arm from that
    // point.
    engine::Object& axe = placed(engine, "Axe", Vec3(0.0f, axe_pivot_height, 0.0f), trap);
    axe.set_tag("Spike");
    draw(axe, axe_mesh(axe_arm_length), kit.steel);
    auto& blade = axe.add_component<engine::BoxCollider>();
    blade.set_size(Vec3(2.1f, 1.1f, 0.8f));
    // Covers just the lowest 1.1 m of the arm: the centre lies 0.55 m above its end, half the
    // box's height. The rest of the handle has no collider.
    blade.set_center(Vec3(0.0f, -axe_arm_length + 0.55f, 0.0f));
    make_kinematic(axe);
    drive(axe, ObstacleMotion::swing_z, def.max, def.speed, false, false);
    add_trap_sound(axe);
}

// The slot stays in the ground while the arrow, its fletching and its collider move together along
// y.
void build_arrow(engine::Engine& engine, const HazardKit& kit, const TrapDef& def, engine::Object& parent) {
    engine::Object& trap = placed(engine, "Arrow Trap", Vec3(def.x, 0.0f, 0.0f), parent);
    engine::Object& slot = placed(engine, "Slot", Vec3(0.0f, 0.02f, 0.0f), trap);
    draw(slot, engine::box_mesh(Vec3(0.7f, 0.05f, line_depth)), kit.iron);
    engine::Object& arrow = placed(engine, "Arrow", Vec3(0.0f), trap);
    arrow.set_tag("Spike");
    draw(arrow, arrow_mesh(), kit.shaft);
    // Near the tail end, and a child of the arrow so that it rides along. For a 1.6 m arrow it
    // sits 0.72 m below the centre.
    engine::Object& tip = placed(engine, "Fletching", Vec3(0.0f, -arrow_length * 0.45f, 0.0f), arrow);
    draw(tip, engine::box_mesh(Vec3(0.22f, 0.25f, 0.02f)), kit.fletching);
    arrow.add_component<engine::BoxCollider>().set_size(Vec3(0.3f, arrow_length, 0.8f));
    make_kinematic(arrow);
    drive(arrow, ObstacleMotion::move_y, def.max, def.speed, false, false);
    add_trap_sound(arrow);
}

// Each kind gets its look, and its behaviour where it has one. No collider is added here. The
// def's speed is used by the kunai and the mist alone.
void build_prop(engine::Engine& engine, const GraveyardKit& graves, const HazardKit& kit, const PropDef& def,
                engine::Object& parent) {
    const Vec3 at(def.x, def.y, def.z);
    switch (def.kind) {
        case PropKind::blinking_skull: {
            engine::Object& root = placed(engine, "Blinking Skull", at, parent);
            // Scales everything under the root, eyes included: an eye of radius 0.04 at 0.06 to
            // the side ends up 0.1 in radius and 0.15 out.
            root.transform().set_local_scale(Vec3(2.5f));
            root.add_component<game::SkullLighting>();
            // Child 0 blinks: eyes that glow in the sockets.
            engine::Object& glow = placed(engine, "Glowing Eyes", Vec3(0.0f), root);
            for (const float side : {-0.06f, 0.06f}) {
                engine::Object& eye = placed(engine, "Eye", Vec3(side, 0.2f, -0.15f), glow);
                draw(eye, engine::sphere_mesh(0.04f, 8, 6), kit.eyes);
            }
            // Built after the eyes so that they keep their place as child 0; the other order would
            // put the skull there.
            skull(engine, graves, Vec3(0.0f), 0.0f, &root);
            break;
        }
        case PropKind::kunai: {
            engine::Object& kunai = placed(engine, "Kunai", at, parent);
            kunai.transform().set_local_scale(Vec3(2.0f));
            draw(kunai, kunai_mesh(), kit.steel);
            kunai.add_component<game::KunaiRotation>().ySpeed = def.speed;
            break;
        }
        case PropKind::moon: {
            engine::Object& moon = placed(engine, "Moon", at, parent);
            draw(moon, engine::sphere_mesh(6.0f, 32, 20), kit.moon);
            break;
        }
        case PropKind::mist: {
            engine::Object& mist = placed(engine, "Mist", at, parent);
            auto& look = mist.add_component<engine::MeshRenderer>(engine::quad_mesh(engine::Vec2(80.0f, 2.5f)), kit.mist);
            // Repeats the texture eight times over the 80 m band, so one repeat is 10 m wide.
            look.material().set_texture_scale("_MainTex", engine::Vec2(8.0f, 1.0f));
            mist.add_component<game::environmentmovement>().scrollSpeed = def.speed;
            break;
        }
    }
}

// Every marker is an object on the ground with one component, and gets neither a mesh nor a
// collider here.
void build_marker(engine::Engine& engine, const MarkerDef& def, engine::Object& parent) {
    const Vec3 at(def.x, 0.0f, 0.0f);
    switch (def.kind) {
        case MarkerKind::nitro: placed(engine, "Nitro", at, parent).add_component<game::Nitro>(); break;
        case MarkerKind::detection: placed(engine, "Detection", at, parent).add_component<game::Detection>(); break;
        case MarkerKind::end_level: placed(engine, "EndLevel", at, parent).add_component<game::EndLevel>(); break;
        case MarkerKind::check_level_fifteen:
            placed(engine, "CheckLevelFifteen", at, parent).add_component<game::CheckLevelFifteen>();
            break;
    }
}

/// Switches the cut scene on when the bike's chassis rides in; it sits low, under the rider's body.
class CutSceneCue : public engine::Behaviour {
public:
    // Filled in by build_cut_scene. If the object is gone, get() yields null and the cue does
    // nothing.
    engine::ObjectRef scene;
    void on_trigger_enter(engine::Collider& other) override {
        if (!other.object().compare_tag("Body")) return;
        // Riding in again while the scene is showing changes nothing, as it is switched on only
        // from the off state.
        if (engine::Object* shown = scene.get(); shown && !shown->active_self()) shown->set_active(true);
    }
};

// Builds the plinth, three bikes and four cameras under one scene object, hands the bikes and
// cameras to CutSceneBike by reference, then switches the scene off. Bikes and cameras are matched
// to their references by index, so each pair of arrays must keep the same length and order.
void build_cut_scene(engine::Engine& engine, const HazardKit& kit, const CutSceneDef& def, engine::Object& parent) {
    // The plinth stands behind the line, lit by the cameras' framing: the display bike on show.
    const Vec3 plinth(def.x + 6.0f, 0.0f, 5.0f);
    engine::Object& scene = placed(engine, "CutScene", plinth, parent);
    engine::Object& stand = placed(engine, "Plinth", Vec3(0.0f, 0.4f, 0.0f), scene);
    draw(stand, engine::box_mesh(Vec3(3.0f, 0.8f, 1.6f)), kit.slab);
    auto& cut = scene.add_component<game::CutSceneBike>();
    const Vec4 paints[] = {Vec4(0.75f, 0.12f, 0.1f, 1.0f), Vec4(0.15f, 0.35f, 0.8f, 1.0f), Vec4(0.85f, 0.7f, 0.15f, 1.0f)};
    engine::ObjectRef* bikes[] = {&cut.Bike1, &cut.Bike2, &cut.Bike3};
    const engine::MeshHandle bike_mesh = display_bike_mesh();
    for (int i = 0; i < 3; ++i) {
        // All three stand on the same spot, at the plinth's top: its centre is at 0.4 and it is
        // 0.8 high.
        engine::Object& bike = placed(engine, "Bike" + std::to_string(i + 1), Vec3(0.0f, 0.8f, 0.0f), scene);
        draw(bike, bike_mesh, engine::make_material(paints[i]));
        *bikes[i] = bike;
    }
    const Vec3 shots[] = {Vec3(-4.0f, 2.0f, -4.0f), Vec3(4.0f, 1.5f, -4.5f), Vec3(0.0f, 4.0f, -6.0f), Vec3(-2.0f, 1.0f, -3.0f)};
    engine::ObjectRef* cameras[] = {&cut.Camera1, &cut.Camera2, &cut.Camera3, &cut.Camera4};
    for (int i = 0; i < 4; ++i) {
        engine::Object& shot = placed(engine, "CutScene Camera" + std::to_string(i + 1), shots[i], scene);
        // Aims at the point 1.2 m above the scene's origin. The offset is worked out in local
        // coordinates and added to a world position, which holds while the scene is neither
        // rotated nor scaled. The first shot looks along (4, -0.8, 4).
        shot.transform().look_at(shot.transform().position() + (Vec3(0.0f, 1.2f, 0.0f) - shots[i]));
        auto& camera = shot.add_component<engine::Camera>();
        camera.set_field_of_view(45.0f);
        // Over the finish cameras, under the interface.
        camera.set_depth(4.0f);
        *cameras[i] = shot;
    }
    // Done once everything is in place; the cue turns it on again during play.
    scene.set_active(false);

    // Hangs under the parent, not the scene: as a child of the inactive scene it would be inactive
    // itself and could never wake it.
    engine::Object& cue = placed(engine, "CutScene Cue", Vec3(def.x, 0.4f, 0.0f), parent);
    auto& box = cue.add_component<engine::BoxCollider>();
    // Covers heights 0.1 to 0.7, and half a metre either side of the def's x.
    box.set_size(Vec3(1.0f, 0.6f, line_depth));
    box.set_trigger(true);
    cue.add_component<CutSceneCue>().scene = scene;
}

}  // namespace

// Entry point for the whole build. Kits are made once and passed by reference to the builders, and
// a group object is created only for a list that holds something.
void build_level_world(engine::Engine& engine, const LevelDef& level, engine::Object& root) {
    // Must name every list built below: one left out here would be skipped in a level that has
    // nothing else.
    const bool empty = level.obstacles.empty() && level.hazards.empty() && level.mines.empty() && level.traps.empty() &&
                       level.props.empty() && level.markers.empty() && !level.cut_scene;
    if (empty) return;  // the first levels have no world: no looks to make for it
    engine::World& world = engine.world();
    const HazardKit kit = hazard_kit();
    const GraveyardKit graves = graveyard_kit();
    if (!level.obstacles.empty()) {
        engine::Object& group = world.create("Obstacles", &root);
        for (const ObstacleDef& def : level.obstacles) build_obstacle(engine, kit, def, group);
    }
    if (!level.hazards.empty()) {
        engine::Object& group = world.create("Hazards", &root);
        for (const HazardDef& def : level.hazards) build_hazard(engine, kit, def, group);
    }
    if (!level.mines.empty()) {
        engine::Object& group = world.create("Mines", &root);
        for (const MineDef& def : level.mines) build_mine(engine, kit, def, group);
    }
    if (!level.traps.empty()) {
        engine::Object& group = world.create("Traps", &root);
        for (const TrapDef& def : level.traps) {
            def.kind == TrapKind::axe ? build_axe(engine, kit, def, group) : build_arrow(engine, kit, def, group);
        }
    }
    if (!level.props.empty()) {
        engine::Object& group = world.create("Props", &root);
        for (const PropDef& def : level.props) build_prop(engine, graves, kit, def, group);
    }
    if (!level.markers.empty()) {
        engine::Object& group = world.create("Markers", &root);
        for (const MarkerDef& def : level.markers) build_marker(engine, def, group);
    }
    // Goes straight under the root, as a level has at most one.
    if (level.cut_scene) build_cut_scene(engine, kit, *level.cut_scene, root);
}

}  // namespace content
