// How each bike rides, measured headless on fixed pieces of track: pulling
// away, braking from speed, turning in the air with every lean input, a
// wheelie on the flat, landings from drops at an angle and a crash into a wall.
// Prints the tables of docs/bikes.md. Factors given on the command line
// override the bike's own, for tuning:
//   bike_feel [--bike N] [--air F] [--ground F] [--wheelie F] [--brake-drag F] [--spin F] [--speed F]
//             [--chassis-mass F]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art_kit/track_pieces.h"
#include "content/bikes/bike_builder.h"
#include "content/runtime/game_modules.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_parts.h"
#include "game/bike/motorcycle_controller.h"
#include "game/reset_statics.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"

namespace {

using game::Motorcycle_Controller;

// The desktop's usual frame.
constexpr double frame = 1.0 / 60.0;
constexpr float degrees_per_radian = 180.0f / 3.14159265f;

/// One headless run of the game's modules with one bike, on a track the caller lays.
class Run {
public:
    // The order matters. Statics are reset first because the crash flags and lean buttons the
    // measurements use are static members, shared by each Run in the process. The scene must be
    // added before it can be started, and the bike is built only after the scene has started, then
    // moved to its place.
    Run(const content::BikeDef& def, const std::function<void(content::TrackBuilder&)>& lay, const engine::Vec3& at,
        const engine::Quat& rotation = engine::Quat(1, 0, 0, 0)) {
        game::reset_statics();
        engine_.add_module(platform::PreferencesStore::in_memory(engine_.log()));
        engine_.add_module(std::make_unique<platform::DeviceServices>(engine_.log()));
        content::add_game_modules(engine_);
        // Captures `lay` by copy, so the scene's function does not depend on a reference to the
        // caller's argument.
        engine_.scenes().add("feel", 1, [lay](engine::Engine& engine) {
            content::TrackBuilder track(engine, content::night_track_looks());
            lay(track);
        });
        engine_.start_scene("feel");
        bike_ = content::build_bike(engine_, def);
        bike_->transform().set_position_and_rotation(at, rotation);
    }

    Motorcycle_Controller& bike() { return *bike_->get_component<Motorcycle_Controller>(); }
    engine::RigidBody& chassis() { return *bike().body; }
    engine::Object& root() { return *bike_; }
    engine::Input& input() { return *engine_.module<engine::Input>(); }
    // The key is only queued here; a change takes effect in a later step, not in this call.
    void key(engine::Key key, bool held) { input().queue(engine::KeyInput{key, held}); }
    void step() { engine_.step_frame(frame); }
    /// Nose up positive, degrees in (−180, 180].
    float pitch() {
        const float z = chassis().object().transform().euler_angles().z;
        // 350 becomes -10, so a nose slightly below level reads as a small negative angle.
        return z > 180.0f ? z - 360.0f : z;
    }
    // The length of the whole velocity, so it has no sign and includes movement up and down.
    float speed() { return glm::length(chassis().velocity()); }
    float x() { return chassis().object().transform().position().x; }

private:
    engine::Engine engine_;
    engine::ObjectRef bike_;
};

void flat(content::TrackBuilder& track) { track.ground(-20.0f, 1500.0f); }

struct PullAway {
    // Stays 0 when 20 m is not reached within the 600 frames.
    double seconds_to_20_m = 0.0;
    float speed_after_10_s = 0.0f;
};

// Lets the bike settle for 60 frames (1 s) with no input, then holds the throttle for 600 (10 s).
// The start is read after the settling, so a shift while it came to rest is not counted as
// distance ridden.
PullAway pull_away(const content::BikeDef& def) {
    Run run(def, flat, engine::Vec3(0.0f));
    for (int i = 0; i < 60; ++i) run.step();
    const float start = run.x();
    run.key(engine::Key::up, true);
    PullAway result;
    for (int i = 1; i <= 600; ++i) {
        run.step();
        // Zero means "not yet", so only the first crossing is stored: frame 150 gives 2.5 s, and
        // later frames leave it alone.
        if (result.seconds_to_20_m == 0.0 && run.x() - start >= 20.0f) result.seconds_to_20_m = i * frame;
    }
    result.speed_after_10_s = run.speed();
    return result;
}

struct Stop {
    // The speed really reached when braking began, which is below the one asked for when the 1200
    // frames of throttle ran out first.
    float from_speed = 0.0f;
    float metres = 0.0f;
    double seconds = 0.0;
    float worst_pitch = 0.0f;
    bool crashed = false;
};

/// Throttle to `speed` (or as fast as 20 s take it), then the brake key alone until the bike stands.
Stop brake_from(const content::BikeDef& def, float speed) {
    Run run(def, flat, engine::Vec3(0.0f));
    for (int i = 0; i < 60; ++i) run.step();
    run.key(engine::Key::up, true);
    for (int i = 0; i < 1200 && run.speed() < speed; ++i) run.step();
    run.key(engine::Key::up, false);
    run.key(engine::Key::down, true);
    Stop result;
    // Read before the next step, so the queued brake has not yet slowed the bike; the distance
    // below starts at the same moment.
    result.from_speed = run.speed();
    const float start = run.x();
    for (int i = 1; i <= 1200; ++i) {
        run.step();
        result.worst_pitch = std::max(result.worst_pitch, std::abs(run.pitch()));
        // Below 0.3 m/s counts as standing, since a simulated body need not come to exactly zero.
        // If that is not reached in 20 s, the seconds stay 0 and the metres are the distance
        // covered by then.
        if (run.speed() < 0.3f) {
            result.seconds = i * frame;
            break;
        }
    }
    result.metres = run.x() - start;
    result.crashed = Motorcycle_Controller::crashed;
    return result;
}

enum class Lean { back_key, forward_key, back_button, forward_button };

/// Seconds for a full turn in the air, high above the ground, holding one lean input from still.
double full_turn_in_air(const content::BikeDef& def, Lean lean) {
    Run run(def, [](content::TrackBuilder& track) { track.ground(-20.0f, 20.0f); }, engine::Vec3(0.0f, 300.0f, 0.0f));
    run.step();
    // The keys go through the input queue, the buttons straight into the controller's static
    // flags. Those flags must be set after the Run is built, because its constructor resets the
    // statics.
    switch (lean) {
        case Lean::back_key: run.key(engine::Key::left, true); break;
        case Lean::forward_key: run.key(engine::Key::right, true); break;
        case Lean::back_button: Motorcycle_Controller::isWheelUp = true; break;
        case Lean::forward_button: Motorcycle_Controller::isWheelDown = true; break;
    }
    float turned = 0.0f, last = run.pitch();
    for (int i = 1; i <= 600; ++i) {
        run.step();
        // Adds up the change of each frame, because pitch wraps at 180. Going from 179 to -179
        // reads as -358 and is corrected to +2, which holds as long as the bike turns less than
        // 180 degrees in a frame. The sum is signed, so swinging back takes away from the turn,
        // and a full turn either way ends the loop.
        float change = run.pitch() - last;
        if (change > 180.0f) change -= 360.0f;
        if (change < -180.0f) change += 360.0f;
        turned += change;
        last = run.pitch();
        if (std::abs(turned) >= 360.0f) return i * frame;
    }
    return 0.0;  // not within 10 s
}

struct Wheelie {
    // Starts at 0, so a nose that only dips is reported as 0 and not as a negative angle.
    float highest_pitch = 0.0f;
    double seconds_to_20_degrees = 0.0;
    bool crashed = false;
};

/// Throttle to 8 m/s on the flat, then lean back with the throttle held for 1.5 s.
Wheelie wheelie(const content::BikeDef& def) {
    Run run(def, flat, engine::Vec3(0.0f));
    for (int i = 0; i < 60; ++i) run.step();
    run.key(engine::Key::up, true);
    for (int i = 0; i < 600 && run.speed() < 8.0f; ++i) run.step();
    // The throttle key is not released, so the lean comes on top of the drive. The 90 frames that
    // follow are the 1.5 s named in the table's heading.
    run.key(engine::Key::left, true);
    Wheelie result;
    for (int i = 1; i <= 90; ++i) {
        run.step();
        result.highest_pitch = std::max(result.highest_pitch, run.pitch());
        if (result.seconds_to_20_degrees == 0.0 && run.pitch() >= 20.0f) result.seconds_to_20_degrees = i * frame;
    }
    result.crashed = Motorcycle_Controller::crashed;
    return result;
}

/// Whether a drop from `height` at `pitch` degrees (nose up positive) onto the flat at 10 m/s ends in a
/// crash; `turning` radians per second carry the nose on away from level, as a turn not yet stopped.
bool landing_crashes(const content::BikeDef& def, float height, float pitch, float turning) {
    // angleAxis takes radians: 45 degrees become about 0.785. The turn is about z, the same axis
    // that pitch() reads.
    const engine::Quat turn = glm::angleAxis(pitch / degrees_per_radian, engine::Vec3(0, 0, 1));
    Run run(def, flat, engine::Vec3(0.0f, height, 0.0f), turn);
    run.step();
    // The spin takes the sign of the pitch, so it carries the nose further from level: with
    // turning at 1, a pitch of -45 spins at -1 and one of 45 at +1. A level bike gets none, so its
    // column tests the same landing in both sets of rows.
    const float spin = pitch > 0.0f ? turning : pitch < 0.0f ? -turning : 0.0f;
    // Each body gets the same velocity, so bike and rider set off together; setting only the
    // chassis would leave it dragging the other parts up to speed.
    game::for_each_body(run.root(), [spin](engine::RigidBody& part) {
        part.set_velocity(engine::Vec3(10.0f, 0.0f, 0.0f));
        part.set_angular_velocity(engine::Vec3(0.0f, 0.0f, spin));
    });
    // Stops at the first crash; a bike that has not crashed within 240 frames (4 s) counts as
    // landed.
    for (int i = 0; i < 240 && !Motorcycle_Controller::crash; ++i) run.step();
    return Motorcycle_Controller::crash;
}

struct Wreck {
    float farthest_from_plane = 0.0f;
};

/// Full throttle into a wall 25 m ahead; how far any body of bike or rider moves across the ride's
/// plane in the 3 s after the crash.
Wreck wall_crash(const content::BikeDef& def) {
    Run run(def,
            [](content::TrackBuilder& track) {
                track.ground(-20.0f, 80.0f);
                track.wall(25.0f, 1.0f, 4.0f);
            },
            engine::Vec3(0.0f));
    // There is no settling time here, as only the crash itself is measured. If the wall causes
    // none within 10 s, the 3 s of measuring start all the same.
    run.key(engine::Key::up, true);
    for (int i = 0; i < 600 && !Motorcycle_Controller::crashed; ++i) run.step();
    std::vector<float> crash_depths;
    // Depths are taken at the moment of the crash, so the result is movement since then and not a
    // part's own offset to the left or right of the plane.
    game::for_each_body(run.root(), [&](engine::RigidBody& part) { crash_depths.push_back(part.position().z); });
    Wreck result;
    for (int i = 0; i < 180; ++i) {
        run.step();
        // Bodies are paired with their earlier depths by position in the visit, so both walks must
        // meet the same bodies in the same order. A body added or removed in between would shift
        // the pairs or run past the end of the list.
        std::size_t part_index = 0;
        game::for_each_body(run.root(), [&](engine::RigidBody& part) {
            const float moved = std::abs(part.position().z - crash_depths[part_index++]);
            result.farthest_from_plane = std::max(result.farthest_from_plane, moved);
        });
    }
    return result;
}

// An empty field keeps the bike's own value, which lets 0 be given as a real override.
struct Overrides {
    std::optional<int> bike;
    std::optional<float> air, ground, wheelie, brake_drag, spin, speed, chassis_mass;
};

Overrides read_arguments(int argc, char** argv) {
    Overrides overrides;
    // Steps over name and value together. A last name without a value is not read, and an unknown
    // name is passed over with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const float value = std::strtof(argv[i + 1], nullptr);
        if (name == "--bike") overrides.bike = static_cast<int>(value);
        if (name == "--air") overrides.air = value;
        if (name == "--ground") overrides.ground = value;
        if (name == "--wheelie") overrides.wheelie = value;
        if (name == "--brake-drag") overrides.brake_drag = value;
        if (name == "--spin") overrides.spin = value;
        if (name == "--speed") overrides.speed = value;
        if (name == "--chassis-mass") overrides.chassis_mass = value;
    }
    return overrides;
}

std::string seconds_or_never(double seconds) {
    // The measurements return 0 for a mark that was not reached, and this is where it becomes a
    // word in the table.
    if (seconds <= 0.0) return "never";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const Overrides overrides = read_arguments(argc, argv);
    std::vector<content::BikeDef> bikes;
    // Overrides go into a copy of each bike's definition, so all the measurements below see the
    // same tuned bike. A --bike outside 0 to 2 matches none and leaves both tables with headings
    // only.
    for (int index = 0; index < 3; ++index) {
        if (overrides.bike && *overrides.bike != index) continue;
        content::BikeDef def = content::bike_def(index);
        if (overrides.air) def.in_air_rotation_speed = *overrides.air;
        if (overrides.ground) def.grounded_weight_factor = *overrides.ground;
        if (overrides.wheelie) def.wheelie_strength = *overrides.wheelie;
        if (overrides.brake_drag) def.brake_drag = *overrides.brake_drag;
        if (overrides.spin) def.spin_limit = *overrides.spin;
        if (overrides.speed) def.speed = *overrides.speed;
        if (overrides.chassis_mass) def.chassis_mass = *overrides.chassis_mass;
        bikes.push_back(def);
    }

    std::printf("| Bike | 0 to 20 m | after 10 s | brake from | stops in | full turn in the air: back key / forward key / back button / forward button | wheelie at 8 m/s: 20° after / highest in 1.5 s | wreck off the plane |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    // Each measurement builds its own Run, so a row takes eight separate rides: one each for
    // pulling away, braking, the wheelie and the wreck, and four for the turns in the air.
    for (const content::BikeDef& def : bikes) {
        const PullAway pull = pull_away(def);
        const Stop stop = brake_from(def, 30.0f);
        std::string turns;
        for (const Lean lean : {Lean::back_key, Lean::forward_key, Lean::back_button, Lean::forward_button}) {
            turns += (turns.empty() ? "" : " / ") + seconds_or_never(full_turn_in_air(def, lean));
        }
        const Wheelie lift = wheelie(def);
        const Wreck wreck = wall_crash(def);
        std::printf("| %s | %.2f s | %.1f m/s | %.1f m/s | %.1f m, %.2f s%s | %s | %s / %.0f°%s | %.2f m |\n",
                    def.name.c_str(), pull.seconds_to_20_m, pull.speed_after_10_s, stop.from_speed, stop.metres,
                    stop.seconds, stop.crashed ? " (crashed)" : "", turns.c_str(),
                    seconds_or_never(lift.seconds_to_20_degrees).c_str(), lift.highest_pitch,
                    lift.crashed ? " (crashed)" : "", wreck.farthest_from_plane);
    }

    const float heights[] = {3.0f, 8.0f, 20.0f};
    const float pitches[] = {-60.0f, -45.0f, -25.0f, 0.0f, 25.0f, 45.0f, 60.0f};
    std::printf("\nLandings at 10 m/s (crash or -), nose up positive; turning: still turning away from level, rad/s:\n\n");
    std::printf("| Bike | drop | turning |");
    // One column for each pitch after the three fixed ones makes ten, the number written out in
    // the separator row below; a pitch added to the list needs one more there.
    for (const float pitch : pitches) std::printf(" %+.0f° |", pitch);
    std::printf("\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const content::BikeDef& def : bikes) {
        // Two turning rates by three heights give six rows a bike, and with seven pitches 42
        // separate landings.
        for (const float turning : {0.0f, 1.0f}) {
            for (const float height : heights) {
                std::printf("| %s | %.0f m | %.0f |", def.name.c_str(), height, turning);
                for (const float pitch : pitches) {
                    std::printf(" %s |", landing_crashes(def, height, pitch, turning) ? "crash" : "-");
                }
                std::printf("\n");
            }
        }
    }
    return 0;
}
