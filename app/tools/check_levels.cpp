// The level author's check: loads every built-in level file, builds it headless and checks the objects
// the game's behaviours rely on (names, tags, colliders, drives).
//   nocturne-check-levels
// Prints one line per problem and exits 1 when there is any, 0 when every level passes.

#include <cstdio>
#include <string>

#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_check.h"
#include "content/levels/level_loader.h"
#include "content/runtime/game_modules.h"
#include "engine/core/engine.h"

namespace {

constexpr int level_count = 20;
constexpr int exit_ok = 0;
constexpr int exit_problems = 1;

}  // namespace

int main() {
    int problems = 0;
    for (int index = 0; index < level_count; ++index) {
        const content::LevelLoad load = content::load_level(index);
        if (!load) {
            std::printf("%s\n", load.error.c_str());
            ++problems;
            continue;
        }
        engine::Engine engine;
        content::add_game_modules(engine);
        const engine::Object& root =
            content::build_level_root(engine, *load.level, content::LevelBuildSettings{content::bike_template(0)});
        const std::string file = "level_" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".json";
        for (const std::string& line : content::check_level_root(root, index)) {
            std::printf("%s: %s\n", file.c_str(), line.c_str());
            ++problems;
        }
    }
    if (problems == 0) std::printf("all %d levels pass\n", level_count);
    return problems == 0 ? exit_ok : exit_problems;
}
