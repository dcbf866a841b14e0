// Every bike carries its sounds where the level and bike classes look for them.
#include <gtest/gtest.h>

#include "content/bikes/bike_builder.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/bike/bike_sounds.h"
#include "game/bike/motorcycle_controller.h"
#include "tests/support/game_app.h"

namespace game {
namespace {

class BikeSounds : public ::testing::TestWithParam<int> {};

// Looks each sound up by two routes. The exhaust is reached from the bike's root and the engine
// loop from the chassis. The searches over the tree and over the world must then return that same
// engine source.
TEST_P(BikeSounds, SitOnTheChassisAndOnTheExhaustChild) {
    harness::GameApp app;
    engine::Object& bike = content::bike_template(GetParam()).instantiate(app.engine(), engine::Vec3(0.0f));
    const engine::Object& chassis = bike.get_component<Motorcycle_Controller>()->body->object();

    const engine::AudioSource* exhaust = bike_sounds::exhaust_of(bike);
    ASSERT_NE(exhaust, nullptr) << "child " << bike_sounds::exhaust_child_index << " must carry the exhaust's sound";
    EXPECT_EQ(exhaust->object().name(), "Exhaust");
    // A disabled source must still be found by exhaust_of, since the lookup comes before anyone
    // enables it.
    EXPECT_FALSE(exhaust->enabled()) << "the level switches the exhaust on, when sounds are on";

    const engine::AudioSource* engine_loop = bike_sounds::engine_of(chassis);
    ASSERT_NE(engine_loop, nullptr);
    EXPECT_EQ(engine_loop->clip(), "engine_loop");
    // Compares pointers, so another source with the same clip placed earlier in the tree would
    // fail.
    EXPECT_EQ(bike_sounds::first_in_tree(bike), engine_loop) << "the chassis's engine sound comes first in the tree";
    EXPECT_EQ(bike_sounds::first_bike_engine(app.world()), engine_loop);
}

// The parameter is the index handed to bike_template; index 2 runs as "Bike2".
INSTANTIATE_TEST_SUITE_P(EveryBike, BikeSounds, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& bike) { return "Bike" + std::to_string(bike.param); });

}  // namespace
}  // namespace game
