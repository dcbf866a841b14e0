/*
 * Launches programs and keeps the ids of those not yet collected; spawning, an explicit call and
 * destruction all sweep that list without blocking.
 */
#include "platform/child_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace platform {

ChildProcesses::~ChildProcesses() { reap_finished(); }

std::error_code ChildProcesses::spawn(const std::vector<std::string>& argv) {
    reap_finished();
    if (argv.empty()) return std::make_error_code(std::errc::invalid_argument);
    std::vector<std::string> arguments = argv;  // posix_spawnp wants writable strings
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    // These pointers refer into arguments, which must stay unchanged until the spawn call returns.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int result = posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ);
    // posix_spawnp returns its error number directly instead of setting errno.
    if (result != 0) return {result, std::generic_category()};
    running_.push_back(child);
    return {};
}

void ChildProcesses::reap_finished() {
    // A collected id must leave the list, since the system may give it to another process.
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // 0: still running. -1 with ECHILD: someone else already collected it.
        return result == child || (result == -1 && errno == ECHILD);
    });
}

}  // namespace platform
