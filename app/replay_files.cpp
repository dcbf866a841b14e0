#include "replay_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

game::replay::ReplayRead load_replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, file.string() + ": cannot be read"};
    game::replay::ReplayRead read = game::replay::read_replay(text.str());
    if (!read) read.error = file.string() + ": " + read.error;
    return read;
}

std::optional<std::string> save_replay(const std::filesystem::path& file, const game::replay::Replay& replay) {
    std::filesystem::path temporary = file;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << game::replay::write_replay(replay);
        out.flush();
        if (!out) return file.string() + ": cannot be written";
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return file.string() + ": cannot be written";
    }
    return std::nullopt;
}

}  // namespace app
