#pragma once

#include <span>
#include <string_view>

namespace content {

/// A level data file built into the program.
struct LevelFile {
    int index = 0;
    /// "level_03.json": the name messages about the file use.
    std::string_view name;
    std::string_view text;
};

/// Every file of content/levels/data, by index, as it was when the program was
/// built (embed_level_files.cmake writes the table).
std::span<const LevelFile> level_files();

}  // namespace content
