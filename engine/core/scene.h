#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Log;

/// The registered scenes, by name and build index. A load is a request: it
/// takes effect at the end of the current frame.
class Scenes {
public:
    using Builder = std::function<void(Engine&)>;

    explicit Scenes(Log& log) : log_(log) {}

    /// Throws std::invalid_argument, naming both scenes, when the name or the
    /// build index is taken already.
    void add(std::string name, int build_index, Builder builder);
    bool has(std::string_view name) const;

    struct Listing {
        std::string name;
        int build_index;
    };
    /// Every registered scene, in build-index order (for help texts and tools).
    std::vector<Listing> listing() const;

    void load(std::string_view name);
    void load(int build_index);

    /// The scene running now; empty name and -1 before the first load.
    const std::string& active_name() const { return active_name_; }
    int active_build_index() const { return active_build_index_; }
    bool load_pending() const { return pending_.has_value(); }
    /// How many loads have taken effect since the app started.
    int loads_completed() const { return loads_completed_; }

    /// The engine applies a requested load; returns the builder to run, if any.
    struct Entry {
        std::string name;
        int build_index;
        Builder builder;
    };
    std::optional<Entry> take_pending();
    void mark_loaded(const Entry& entry);

private:
    const Entry* find(std::string_view name) const;
    const Entry* find(int build_index) const;

    Log& log_;
    std::vector<Entry> entries_;
    std::optional<Entry> pending_;
    std::string active_name_;
    int active_build_index_ = -1;
    int loads_completed_ = 0;
};

}  // namespace engine
