#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace platform {

/// Actions handed to the main thread from any thread; the owning module runs
/// them at the start of a frame, in the order they were posted.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    /// Safe from any thread.
    void post(Action action);

    /// Main thread: runs what was posted before this call. Actions posted while
    /// they run wait for the next call. An action that throws is logged as an
    /// error under `owner` and the rest still run.
    void run_posted(engine::Log& log, const char* owner);

    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Action> posted_;
};

/// Runs `action` here; an exception from it is logged as an error under `owner`.
void run_logged(const std::function<void()>& action, engine::Log& log, const char* owner);

/// Runs `action` on a short-lived worker thread and waits for it: how a network
/// that calls back from its own threads is simulated without giving up a
/// deterministic order. An exception from the action is logged, not rethrown.
void run_off_main_thread(const std::function<void()>& action, engine::Log& log, const char* owner);

}  // namespace platform
