/*
 * Stores whole files by name, either in a folder or in a map. An empty folder path is what selects
 * the map, and both read and write branch on it first. On disk, a write goes to a neighbouring
 * temporary that is renamed over the target, so read meets the old bytes or the new ones.
 */
#include "platform/file_shelf.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

std::unique_ptr<FileShelf> FileShelf::in_folder(std::filesystem::path folder, engine::Log& log) {
    return std::unique_ptr<FileShelf>(new FileShelf(std::move(folder), log));
}

std::unique_ptr<FileShelf> FileShelf::in_memory(engine::Log& log) {
    return std::unique_ptr<FileShelf>(new FileShelf({}, log));
}

std::optional<std::string> FileShelf::read(std::string_view name) const {
    if (folder_.empty()) {
        const auto kept = kept_.find(name);
        if (kept == kept_.end()) return std::nullopt;
        return kept->second;
    }
    const std::filesystem::path file = folder_ / name;
    std::error_code error;
    // A missing file is an ordinary answer and is not logged, unlike one that exists but cannot be
    // read.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    const bool opened = std::filesystem::is_regular_file(file, error) && in;
    // An empty file leaves the copy's stream failed: only the file's own stream tells a fault.
    if (opened) bytes << in.rdbuf();
    if (!opened || in.bad()) {
        log_.error(file.string() + " cannot be read");
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool FileShelf::write(std::string_view name, std::string_view bytes) {
    if (folder_.empty()) {
        kept_.insert_or_assign(std::string(name), std::string(bytes));
        return true;
    }
    const std::filesystem::path file = folder_ / name;
    std::filesystem::path temporary = file;
    // Appended to the whole name ("ghost.bin" gives "ghost.bin.partial"), in the same folder so
    // that the rename stays within one file system.
    temporary += ".partial";
    std::error_code error;
    // The error is not checked here: without the folder the stream below fails to open and written
    // stays false.
    std::filesystem::create_directories(folder_, error);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so a full disk shows in the stream's state before the old file
        // is replaced.
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written) {
        std::filesystem::rename(temporary, file, error);
        written = !error;
    }
    if (!written) {
        std::filesystem::remove(temporary, error);
        log_.error(file.string() + " cannot be written");
    }
    return written;
}

}  // namespace platform
