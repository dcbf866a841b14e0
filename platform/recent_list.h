#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

/// What a service recorded lately, for tests and tools to read back, in bounded
/// memory however long the game runs: at least the last `keep` items, at most twice
/// that (the oldest `keep` go together, so adding stays cheap).
template <class T>
class RecentList {
public:
    explicit RecentList(std::size_t keep) : keep_(keep) {}

    T& add(T item) {
        if (items_.size() >= 2 * keep_) items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(keep_));
        items_.push_back(std::move(item));
        return items_.back();
    }

    /// Oldest first.
    const std::vector<T>& items() const { return items_; }

private:
    std::size_t keep_;
    std::vector<T> items_;
};

}  // namespace platform
