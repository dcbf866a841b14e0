/*
 * Collects actions from any thread and runs them on the thread that calls run_posted(). Exceptions
 * derived from std::exception are logged under the owner's name, so one failing callback does not
 * stop the next.
 */
#include "platform/ads/main_thread_queue.h"

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <string>
#include <thread>

namespace platform {

void run_logged(const std::function<void()>& action, engine::Log& log, const char* owner) {
    try {
        action();
    } catch (const std::exception& error) {
        log.error(fmt::format("{}: a callback threw: {}", owner, error.what()));
    }
}

void MainThreadQueue::post(Action action) {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(action));
}

void MainThreadQueue::run_posted(engine::Log& log, const char* owner) {
    std::vector<Action> due;
    {
        const std::lock_guard lock(mutex_);
        // Only the swap happens under the lock: an action may then call post() itself without
        // deadlocking on the mutex.
        due.swap(posted_);
    }
    for (const Action& action : due) run_logged(action, log, owner);
}

bool MainThreadQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return posted_.empty();
}

void run_off_main_thread(const std::function<void()>& action, engine::Log& log, const char* owner) {
    // The log is not thread-safe: the worker keeps the message and the main thread writes it.
    std::optional<std::string> failure;
    std::thread worker([&] {
        try {
            action();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    // The join keeps the captured references valid and makes it sound to read the failure without
    // a lock.
    worker.join();
    if (failure) log.error(fmt::format("{}: a callback threw: {}", owner, *failure));
}

}  // namespace platform
