#pragma once

// A level world without a level: a bare level controller that only holds the
// fields the traps read and set, and the pieces tests drop onto.

#include <string>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/support/game_app.h"

namespace game::testing {

class WorldRig {
public:
    WorldRig() {
        engine::Object& hub = app.world().create("GamePlay");
        // Asleep: it holds the fields and never starts a level.
        level.set_enabled(false);
        GamePlay::Instance = &level;
        level.ArrowandAxe = &hub.add_component<engine::AudioSource>(engine::AudioSourceSettings{.clip = "arrow_twang"});
        app.prefs().set_int(keys::Sound, 0);
    }

    const engine::AudioJournal& sounds() { return *app.engine().module<engine::AudioSystem>()->journal(); }

    /// A fixed box at `at`, 1 m on a side, with this tag.
    engine::Object& box(const std::string& name, const std::string& tag, bool trigger, const engine::Vec3& at) {
        engine::Object& piece = app.world().create(name);
        piece.set_tag(tag);
        piece.transform().set_position(at);
        piece.add_component<engine::BoxCollider>().set_trigger(trigger);
        return piece;
    }

    /// A falling ball of 0.25 m radius, as a bike part would fall.
    engine::Object& ball(const std::string& name, const engine::Vec3& at) {
        engine::Object& part = app.world().create(name);
        part.transform().set_position(at);
        part.add_component<engine::SphereCollider>().set_radius(0.25f);
        part.add_component<engine::RigidBody>().set_mass(10.0f);
        return part;
    }

    harness::GameApp app;
    GamePlay& level = app.world().create("Level").add_component<GamePlay>();
};

}  // namespace game::testing
