#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/levels/level_def.h"

namespace content {

/// A level read from its file, or why it was refused: the file's name, the
/// field at fault and what is wrong with it, e.g.
/// "level_03.json: pieces[4].height: must be a positive number".
struct LevelLoad {
    std::optional<LevelDef> level;
    std::string error;

    explicit operator bool() const { return level.has_value(); }
};

/// Reads a level file's text. Refuses bad JSON, missing or mistyped fields,
/// unknown fields, piece types and scenery kinds, and layouts that cannot be
/// ridden (checkpoints out of order or off flat ground, a finish before the
/// start). Never throws. The result's index is 0; load_level sets it.
LevelLoad parse_level(std::string_view json_text, std::string_view file_name);

/// Gives a level read from its file the index it is played at. The last five
/// levels (game::levels::is_marathon) run on a 300 s clock whatever their file
/// says: their time becomes that clock, so every reader sees the one the player gets.
void set_level_index(LevelDef& level, int index);

/// The level file built into the game for this index (content/levels/data/level_NN.json),
/// its index set; "no level file for level index N" when there is none.
LevelLoad load_level(int index);

}  // namespace content
