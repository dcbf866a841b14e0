#include "platform/child_processes.h"

#include "tests/platform/temp_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

/// Collects until at most `count` children remain, or gives up after a few seconds.
void reap_until(ChildProcesses& children, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (children.running() > count && std::chrono::steady_clock::now() < deadline) {
        children.reap_finished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(ChildProcesses, ExitedChildrenAreCollectedWithoutWaitingOnTheOnesStillRunning) {
    testing::TempDirectory directory;
    const std::filesystem::path gate = directory.path() / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);

    ChildProcesses children;
    // cat blocks opening the pipe until the test opens its other end.
    ASSERT_FALSE(children.spawn({"cat", gate.string()})) << "cat should start";
    ASSERT_FALSE(children.spawn({"true"})) << "true should start";

    reap_until(children, 1);
    EXPECT_EQ(children.running(), 1u) << "the exited child should be collected while the blocked one is kept";

    const int gate_end = open(gate.c_str(), O_WRONLY);  // lets cat in, and its read then sees the end
    ASSERT_NE(gate_end, -1);
    close(gate_end);
    reap_until(children, 0);
    EXPECT_EQ(children.running(), 0u) << "the released child should be collected once it has exited";
}

TEST(ChildProcesses, AProgramThatIsNotThereIsReportedNotStarted) {
    ChildProcesses children;
    const std::error_code error = children.spawn({"nocturne-no-such-program-here"});
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
    EXPECT_EQ(children.running(), 0u);
}

}  // namespace
}  // namespace platform
