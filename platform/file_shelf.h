#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine_module.h"
#include "engine/core/log.h"

namespace platform {

/// Whole files by name in one folder of the player's data, for what the game keeps beside the
/// preferences store (a best run's ghost). Each file is read whole and written whole or not at
/// all. Main thread only; the log must outlive the shelf.
class FileShelf : public engine::EngineModule {
public:
    /// The files of `folder`, which is made on the first write.
    static std::unique_ptr<FileShelf> in_folder(std::filesystem::path folder, engine::Log& log);
    /// Files that live in memory only (tests, tools).
    static std::unique_ptr<FileShelf> in_memory(engine::Log& log);

    /// The file's bytes, or nothing when there is no such file or it cannot be read (logged).
    std::optional<std::string> read(std::string_view name) const;
    /// Replaces the file with `bytes` (a temporary beside it, then renamed); false, logged, when
    /// it cannot be written, and the file as it was stays.
    bool write(std::string_view name, std::string_view bytes);

    /// Where the files are kept; empty in memory.
    const std::filesystem::path& folder() const { return folder_; }

private:
    FileShelf(std::filesystem::path folder, engine::Log& log) : folder_(std::move(folder)), log_(log) {}

    std::filesystem::path folder_;
    engine::Log& log_;
    /// The files of a shelf in memory.
    std::map<std::string, std::string, std::less<>> kept_;
};

}  // namespace platform
