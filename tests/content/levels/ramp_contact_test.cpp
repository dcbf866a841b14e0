// Every ramp of every built-in level, ridden onto at speed just after a landing:
// the wheels roll over the slope and never sink into it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_files.h"
#include "content/levels/level_loader.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_parts.h"
#include "game/bike/motorcycle_controller.h"
#include "tests/support/game_app.h"

namespace content {
namespace {

// The bike comes down from this high this far before the ramp, at this speed: it lands about
// 7 m short and hits the ramp's low edge with the suspension still working, as off a jump.
constexpr float drop_height = 0.8f;
constexpr float run_up = 16.0f;
constexpr float approach_speed = 22.0f;
// How deep a wheel may press into a slope, metres: a solid contact gives way by millimetres.
constexpr float deepest_allowed = 0.05f;

struct Ramp {
    int level = 0;
    PieceDef piece;
};

std::vector<Ramp> every_ramp() {
    std::vector<Ramp> ramps;
    for (const LevelFile& file : level_files()) {
        const LevelLoad load = load_level(file.index);
        if (!load) continue;  // the loader's own tests report a bad file
        for (const PieceDef& piece : load.level->pieces) {
            if (piece.type == PieceType::ramp_up) ramps.push_back({file.index, piece});
        }
    }
    return ramps;
}

/// How deep a wheel of `radius` centred at `centre` is inside the ramp's slope, metres (negative: clear of it).
float depth_in_slope(const PieceDef& ramp, const engine::Vec3& centre, float radius) {
    if (centre.x < ramp.x || centre.x > ramp.end()) return -1.0f;
    const float rise = ramp.height / ramp.length;
    const float surface = (centre.x - ramp.x) * rise;
    const float across = (centre.y - surface) / std::sqrt(1.0f + rise * rise);
    return radius - across;
}

std::string ramp_name(const ::testing::TestParamInfo<Ramp>& info) {
    return "level_" + std::to_string(info.param.level) + "_x_" + std::to_string(static_cast<int>(info.param.piece.x));
}

void PrintTo(const Ramp& ramp, std::ostream* out) { *out << "level " << ramp.level << " ramp at x " << ramp.piece.x; }

class RampContact : public ::testing::TestWithParam<Ramp> {};

TEST_P(RampContact, NoWheelSinksIntoTheSlope) {
    const Ramp& ramp = GetParam();
    const LevelLoad load = load_level(ramp.level);
    ASSERT_TRUE(load) << load.error;
    harness::GameApp app;
    app.add_scene("level", 50, [&load](engine::Engine& engine) {
        build_level_root(engine, *load.level, LevelBuildSettings{bike_template(0)});
    });
    app.start_scene("level");
    engine::Object& bike = bike_template(0).instantiate(
        app.engine(), engine::Vec3(ramp.piece.x - run_up, drop_height, 0.0f));
    game::for_each_body(bike, [](engine::RigidBody& part) { part.set_velocity(engine::Vec3(approach_speed, 0.0f, 0.0f)); });
    app.hold_key(engine::Key::up);

    auto& controller = *bike.get_component<game::Motorcycle_Controller>();
    const float radius = bike_def(0).front_wheel.radius;
    float deepest = -1.0f;
    const bool past = app.step_until(
        [&] {
            for (const engine::RigidBody* wheel : {controller.frontWheel.get(), controller.rearWheel.get()}) {
                deepest = std::max(deepest, depth_in_slope(ramp.piece, wheel->object().transform().position(), radius));
            }
            return controller.rearWheel->object().transform().position().x > ramp.piece.end();
        },
        3.0);
    ASSERT_TRUE(past) << "the bike should ride over the whole ramp";
    EXPECT_LT(deepest, deepest_allowed) << "a wheel sank " << deepest << " m into the ramp";
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, RampContact, ::testing::ValuesIn(every_ramp()), ramp_name);

}  // namespace
}  // namespace content
