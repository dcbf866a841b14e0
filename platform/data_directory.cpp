/*
 * Works out the per-user folders for data and cache from the environment, with an explicit
 * override for data. The two choosers only compute a path, the data one throwing when it finds no
 * place and the cache one returning an empty path. resolve_data_directory builds on the first and
 * is the step that touches the disk.
 */
#include "platform/data_directory.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

constexpr const char* app_folder = "nocturne";

/// The variable's value when it is set to an absolute path; relative values are
/// ignored as the XDG base-directory rules ask.
std::optional<std::filesystem::path> absolute_path_from(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    // A variable set to an empty string gives an empty path, which is not absolute, so it counts
    // as unset.
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::filesystem::path choose_data_directory(const std::optional<std::filesystem::path>& override_dir) {
    if (override_dir) {
        if (override_dir->empty()) throw std::runtime_error("The data directory given is empty");
        // Made absolute against the current working directory, then tidied as text without
        // following links: "saves/../data" given in /home/p becomes /home/p/data.
        return std::filesystem::absolute(*override_dir).lexically_normal();
    }
    if (const auto data_home = absolute_path_from("XDG_DATA_HOME")) return *data_home / app_folder;
    if (const auto home = absolute_path_from("HOME")) return *home / ".local" / "share" / app_folder;
    throw std::runtime_error("No data directory: neither XDG_DATA_HOME nor HOME is an absolute path; pass --data-dir");
}

std::filesystem::path choose_cache_directory() {
    if (const auto cache_home = absolute_path_from("XDG_CACHE_HOME")) return *cache_home / app_folder;
    if (const auto home = absolute_path_from("HOME")) return *home / ".cache" / app_folder;
    return {};
}

std::filesystem::path resolve_data_directory(std::optional<std::filesystem::path> override_dir, engine::Log* log) {
    const std::filesystem::path directory = choose_data_directory(override_dir);
    std::error_code error;
    const bool created = std::filesystem::create_directories(directory, error);
    // An existing folder gives created == false and no error, so success is judged by these two
    // checks and not by created.
    if (error || !std::filesystem::is_directory(directory)) {
        throw std::runtime_error(fmt::format("Could not create the data directory {} ({})", directory.string(),
                                             error ? error.message() : "a file is in the way"));
    }
    if (created && log != nullptr) log->info(fmt::format("Created the data directory {}", directory.string()));
    return directory;
}

}  // namespace platform
