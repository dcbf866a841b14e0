#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

/// Starts helper programs without waiting for them and collects them once they
/// have exited. Only the children started here are ever waited for, so other
/// children of the process and its signal handling are left alone.
class ChildProcesses {
public:
    ChildProcesses() = default;
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;
    /// Collects the children that have exited; one still running is left to finish
    /// on its own rather than block the caller.
    ~ChildProcesses();

    /// Runs argv[0], looked up on PATH, with argv as its arguments; no shell reads
    /// them. Returns the reason when the program could not be started.
    std::error_code spawn(const std::vector<std::string>& argv);
    /// Collects every child that has exited, without blocking.
    void reap_finished();
    /// Children started here and not collected yet.
    std::size_t running() const { return running_.size(); }

private:
    std::vector<pid_t> running_;
};

}  // namespace platform
