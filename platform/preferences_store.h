#pragma once

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "platform/preference_values.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PreferencesFile;

/// The player's persistent integer values by text key, plugged into the engine as
/// a module so behaviours reach it through their engine. Reads come from memory;
/// every write goes to disk before it returns. A write the disk refuses is kept
/// and tried again, in the order the writes were made, before the next write and
/// every retry_frames frames, until it is saved. A second copy of the game may use
/// the same file: each frame takes in what the other saved. Main thread only. The log must
/// outlive the store.
class PreferencesStore : public engine::EngineModule {
public:
    /// Frames between two tries to save what the disk refused: two seconds at 60 Hz.
    static constexpr int retry_frames = 120;

    /// Opens (or creates) the store file and its folder. A damaged file is moved
    /// aside with an error line naming both paths, and a fresh store is started.
    /// A file that cannot be written (a read-only folder or file, a full disk,
    /// another user's file, a lock) is read as it stands when it can be; the store
    /// then reports why in save_problem() and keeps trying to open it for writes.
    /// Never throws for a bad file.
    static std::unique_ptr<PreferencesStore> open_file(const std::filesystem::path& file, engine::Log& log);
    /// A store that lives in memory only (tests, tools).
    static std::unique_ptr<PreferencesStore> in_memory(engine::Log& log);

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    ~PreferencesStore() override;

    /// The stored value, or 0 when the key was never written.
    int get_int(std::string_view key) const;
    /// The stored value, or default_value when the key was never written.
    int get_int(std::string_view key, int default_value) const;
    /// Stores the value at once; the next read returns it. A failed disk write is
    /// logged, the value holds for this run and is saved by a later try.
    void set_int(std::string_view key, int value);
    /// For tests and tools only: the game treats an absent key as 0.
    bool has_key(std::string_view key) const;

    /// Why progress made now may not reach the disk, for the player to see; empty
    /// while every write is saved (and always for a store in memory by design).
    const std::string& save_problem() const { return save_problem_; }
    /// Writes that the disk has refused so far and that wait for the next try.
    std::size_t unsaved_count() const { return unsaved_keys_.size(); }
    /// Tries now to open the file for writes if need be and save every waiting write.
    void retry_saving();

    /// Takes in what a second copy of the game has saved since the last frame, and
    /// counts frames to the next retry while something waits.
    void on_frame_begin() override;

    using WriteObserver = std::function<void(std::string_view key, int value)>;
    /// Sees every set_int, in order, whether or not the value changes (a run's report).
    void set_write_observer(WriteObserver observer) { write_observer_ = std::move(observer); }

private:
    PreferencesStore(engine::Log& log, std::filesystem::path path, std::unique_ptr<PreferencesFile> file,
                     PreferenceValues values, std::string save_problem);

    bool open_for_writes();
    /// The file's entries over ours, except the keys whose writes wait.
    void take_in(const PreferenceValues& on_disk);
    void save_waiting_writes();
    void report_problem(const std::string& problem);

    engine::Log& log_;
    std::filesystem::path path_;              // empty for a store in memory by design
    std::unique_ptr<PreferencesFile> file_;  // null while the file cannot be written
    PreferenceValues values_;
    std::vector<std::string> unsaved_keys_;  // in the order of their first refused write
    std::string save_problem_;
    int frames_to_retry_ = retry_frames;
    WriteObserver write_observer_;
};

}  // namespace platform
