# Writes the C++ table behind content/levels/level_files.h: every level_NN.json
# of DATA_DIR as a raw string literal, so the game and the tests carry their
# levels wherever they run.
# cmake -DDATA_DIR=<folder> -DOUTPUT=<file.cpp> -P embed_level_files.cmake

file(GLOB level_files LIST_DIRECTORIES false "${DATA_DIR}/level_*.json")
list(SORT level_files)

set(literals "")
set(entries "")
foreach(level_file IN LISTS level_files)
  get_filename_component(name "${level_file}" NAME)
  if(NOT name MATCHES "^level_([0-9][0-9])\\.json$")
    message(FATAL_ERROR "${level_file}: level files are named level_NN.json, NN the level index")
  endif()
  # The leading 1 keeps a 0 in front from reading as anything but decimal.
  math(EXPR index "1${CMAKE_MATCH_1} - 100")
  file(READ "${level_file}" text)
  string(FIND "${text}" ")level\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${level_file}: contains )level\" which ends the embedded text early")
  endif()
  string(APPEND literals "constexpr char level_${CMAKE_MATCH_1}[] = R\"level(${text})level\";\n")
  string(APPEND entries "    {${index}, \"${name}\", std::string_view(level_${CMAKE_MATCH_1}, sizeof(level_${CMAKE_MATCH_1}) - 1)},\n")
endforeach()

set(source "// Written by content/levels/embed_level_files.cmake from content/levels/data; do not edit.
#include \"content/levels/level_files.h\"

#include <iterator>

namespace content {

namespace {

${literals}
}  // namespace

std::span<const LevelFile> level_files() {
    static const LevelFile files[] = {
${entries}        {-1, {}, {}},
    };
    // The last row only keeps the table non-empty when there are no files.
    return std::span<const LevelFile>(files, std::size(files) - 1);
}

}  // namespace content
")

# Only a changed table touches the output, so an unchanged build stays up to date.
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
