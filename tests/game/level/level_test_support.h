#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/ui_system.h"
#include "tests/support/level_game.h"

namespace game::testing {

inline bool shown(const engine::ObjectRef& object) { return object && object->active_in_hierarchy(); }

inline bool click(harness::LevelGame& game, std::string_view button) {
    return game.engine().module<engine::UiSystem>()->click(button);
}

/// How many level reports with this status ("Started", "Completed", "Failed") were sent.
inline long level_reports(const harness::LevelGame& game, std::string_view status) {
    return std::count_if(game.events().begin(), game.events().end(), [&](const platform::AnalyticsEvent& event) {
        const auto& fields = event.fields;
        return event.kind == platform::AnalyticsEventKind::custom &&
               std::find(fields.begin(), fields.end(), std::pair<std::string, std::string>("Status", std::string(status))) !=
                   fields.end();
    });
}

/// A returning player's level run with the countdown over: riding, clock on.
inline void skip_to_play(harness::LevelGame& game) {
    game.step_seconds(7.2);
}

}  // namespace game::testing
