#pragma once

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "platform/preference_values.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class PreferencesFile;

/// The player's persistent integer values by text key, plugged into the engine as
/// a module so behaviours reach it through their engine. Reads come from memory;
/// every write goes to disk before it returns. Main thread only. The log must
/// outlive the store.
class PreferencesStore : public engine::EngineModule {
public:
    /// Opens (or creates) the store file and its folder. A damaged file is moved
    /// aside with an error line naming both paths, and a fresh store is started;
    /// when no file can be used the store keeps its values in memory for this run.
    /// Never throws for a bad file.
    static std::unique_ptr<PreferencesStore> open_file(const std::filesystem::path& file, engine::Log& log);
    /// A store that lives in memory only (tests, tools).
    static std::unique_ptr<PreferencesStore> in_memory(engine::Log& log);

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    ~PreferencesStore();

    /// The stored value, or 0 when the key was never written.
    int get_int(std::string_view key) const;
    /// The stored value, or default_value when the key was never written.
    int get_int(std::string_view key, int default_value) const;
    /// Stores the value at once; the next read returns it. A failed disk write is
    /// logged and the value still holds for this run.
    void set_int(std::string_view key, int value);
    /// For tests and tools only: the game treats an absent key as 0.
    bool has_key(std::string_view key) const;

private:
    PreferencesStore(engine::Log& log, std::unique_ptr<PreferencesFile> file, PreferenceValues values);

    engine::Log& log_;
    std::unique_ptr<PreferencesFile> file_;  // null when the store lives in memory only
    PreferenceValues values_;
    std::set<std::string, std::less<>> unsaved_keys_;  // written to memory, but their disk write failed
};

}  // namespace platform
