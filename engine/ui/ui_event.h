#pragma once

#include <functional>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added. Listeners may add
/// or remove listeners while it runs: those added wait for the next call.
class UiEvent {
public:
    using Listener = std::function<void()>;

    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    void invoke() {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            // A copy, so a listener that clears the list does not destroy itself while running.
            const Listener listener = listeners_[i];
            listener();
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
