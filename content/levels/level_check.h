#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace content {

/// The authoring check a level author runs on a built level (the tool
/// `nocturne-check-levels`, and the tests on every built-in level); it never
/// runs in play. It reads the root that build_level_root made and names each
/// object whose name, tag or colliders the game's behaviours would trip over:
/// the root's "Level_" number, ground pieces with their colliders and tags,
/// checkpoints and the finish as tagged triggers, hazards by tag, mines that
/// re-arm, traps and obstacles with their drive, axis objects, kinematic body
/// and collider, and scenery that is drawn only. No problems is an empty list.
std::vector<std::string> check_level_root(const engine::Object& root, int index);

}  // namespace content
