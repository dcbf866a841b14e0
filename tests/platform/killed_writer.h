/*
 * Forks a child that writes preferences through the real store and then sleeps until the parent
 * kills it, so a test can check what reached the disk without an orderly close. A one-byte pipe
 * message orders the two: the child sends it after its last write, and the parent kills only after
 * its read returns.
 */
#pragma once

#include "engine/core/log.h"
#include "platform/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

using Writes = std::vector<std::pair<std::string, int>>;

/// Makes the writes in a child process that the test then kills with SIGKILL: no
/// destructor, no close, no flush runs after the last write returned.
inline ::testing::AssertionResult write_in_a_process_that_gets_killed(const std::filesystem::path& file,
                                                                       const Writes& writes) {
    int ready[2];
    if (pipe(ready) != 0) return ::testing::AssertionFailure() << "pipe failed";
    const pid_t child = fork();
    if (child == -1) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        close(ready[0]);
        engine::Log log;
        std::unique_ptr<PreferencesStore> store = PreferencesStore::open_file(file, log);
        for (const auto& [key, value] : writes) store->set_int(key, value);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    // The parent gives up its own write end first, so if the child dies early the read sees end of
    // file and returns 0 instead of waiting forever.
    close(ready[1]);
    char done = 0;
    const bool child_wrote = read(ready[0], &done, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child means it is fully gone, with its file locks released, before the test
    // reopens the file.
    waitpid(child, &status, 0);
    if (!child_wrote) return ::testing::AssertionFailure() << "the writer process should report its writes done";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        return ::testing::AssertionFailure() << "the writer should have died by SIGKILL";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
