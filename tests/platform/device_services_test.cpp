/*
 * Exercises the device services the game calls: opening links, vibration, reachability, screen
 * sleep and quitting. The first fixture swaps the link opener for one that records argument
 * vectors, so tests see exactly what would be started. The second keeps the default opener and
 * puts a shell script named xdg-open on PATH, which covers the real process start. Across both, a
 * link must travel as one argument, never as text for a shell to interpret, and problems show up
 * in the recorded log.
 */
#include "platform/device_services.h"

#include "tests/platform/environment_guard.h"
#include "tests/platform/log_lines.h"
#include "tests/platform/temp_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing::EnvironmentGuard;
using testing::has_error_mentioning;
using testing::has_errors;
using testing::log_text;
using testing::TempDirectory;

/// Services whose link opener records its argument vectors instead of starting anything.
class DeviceServicesTest : public ::testing::Test {
protected:
    // The opener reads opener_starts_ when it is called, so a test can still change the outcome
    // after this has run.
    void SetUp() override {
        services_.set_link_opener([this](const std::vector<std::string>& argv) {
            launches_.push_back(argv);
            return opener_starts_;
        });
    }

    engine::Log log_;
    // Declared after log_, which it attaches to, and before the services, so it is already
    // listening when they are constructed.
    engine::LogRecorder recorder_{log_};
    DeviceServices services_{log_};
    std::vector<std::vector<std::string>> launches_;
    // What the opener reports back; false stands for a program that could not be started.
    bool opener_starts_ = true;
};

// The links hold spaces, semicolons, quotes and command substitutions, which a shell would split
// or run. In an argument vector they are ordinary characters, so each link must arrive unchanged
// as the second element.
TEST_F(DeviceServicesTest, ALinkReachesTheOpenerAsOneArgumentWhateverItContains) {
    const std::vector<std::string> urls{
        "https://example.com/privacy",
        "market://details?id=com.example.nocturne",
        "https://example.com/a b?x=1&y=2;rm -rf ~",
        "https://example.com/$(reboot)`id`'\"|>",
    };
    for (const std::string& url : urls) services_.open_url(url);

    // Stops the test on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(launches_.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_EQ(launches_[i], (std::vector<std::string>{"xdg-open", urls[i]}))
            << "the link should be exactly one argument after the program";
    }
    EXPECT_EQ(services_.opened_urls(), urls);
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_F(DeviceServicesTest, RefusedLinksAreLoggedAndNeverReachTheOpener) {
    // A leading dash could be taken by xdg-open as an option, and control characters, 0x7f among
    // them, are refused wherever they stand. The last string needs its length spelled out, because
    // a plain literal would end at the zero byte: 20 characters of address, the zero and 6 more
    // make 27.
    const std::vector<std::string> refused{
        "",
        "-h",
        "--help=https://example.com",
        "https://example.com/\nsecond line",
        "https://example.com/\ttab",
        "https://example.com/\r",
        "https://example.com/\x7f",
        std::string("https://example.com/\0hidden", 27),
    };
    for (const std::string& url : refused) {
        // Cleared for each link, so every refusal has to log its own error and cannot pass on an
        // earlier one.
        recorder_.clear();
        services_.open_url(url);
        EXPECT_TRUE(has_error_mentioning(recorder_, {"Refused to open link"})) << "for a refused link; " << log_text(recorder_);
    }
    EXPECT_TRUE(launches_.empty()) << "no refused link should reach the opener";
    EXPECT_TRUE(services_.opened_urls().empty()) << "refused links should not be recorded as opened";
}

// opened_urls lists the links that were accepted, whether or not the opener managed to start; the
// failure shows only in the log.
TEST_F(DeviceServicesTest, AnOpenerThatFailsIsLoggedAndTheLinkStillRecorded) {
    opener_starts_ = false;
    services_.open_url("https://example.com/site");
    EXPECT_TRUE(has_error_mentioning(recorder_, {"https://example.com/site"})) << log_text(recorder_);
    EXPECT_EQ(services_.opened_urls(), std::vector<std::string>{"https://example.com/site"});
}

TEST_F(DeviceServicesTest, VibrationIsRecordedLoggedAndPassedToTheRumbleHook) {
    services_.vibrate(300);  // before a hook is plugged in: recorded and logged only
    std::vector<int> rumbled;
    services_.set_rumble_hook([&rumbled](int milliseconds) { rumbled.push_back(milliseconds); });
    services_.vibrate(300);
    services_.vibrate(50);

    EXPECT_EQ(services_.vibrations(), (std::vector<int>{300, 300, 50}));
    EXPECT_EQ(rumbled, (std::vector<int>{300, 50})) << "the hook should get each vibration made after it was set";
    // Both 300 ms calls are counted, including the one made before the hook was set.
    EXPECT_EQ(recorder_.count("Vibrate 300 ms"), 2u) << log_text(recorder_);
}

TEST_F(DeviceServicesTest, ALongRunKeepsItsLatestVibrationsAndLinksInBoundedMemory) {
    // Ten times the number to be kept, so a record that was never trimmed would go far past the
    // limit of twice recent_calls checked below. The limit leaves room for trimming in batches
    // instead of on every call.
    const int calls = 10 * static_cast<int>(DeviceServices::recent_calls);
    for (int i = 1; i <= calls; ++i) {
        services_.vibrate(i);
        services_.open_url("https://example.com/" + std::to_string(i));
    }
    EXPECT_LE(services_.vibrations().size(), 2 * DeviceServices::recent_calls) << "the record must not grow with the run";
    EXPECT_LE(services_.opened_urls().size(), 2 * DeviceServices::recent_calls);
    EXPECT_EQ(services_.vibrations().back(), calls) << "the latest call is kept";
    EXPECT_EQ(services_.opened_urls().back(), "https://example.com/" + std::to_string(calls));
}

TEST_F(DeviceServicesTest, ReachabilitySleepAndQuitAreSettingsTheGameReadsBack) {
    EXPECT_TRUE(services_.internet_reachable()) << "the internet should count as reachable unless switched off";
    services_.set_internet_reachable(false);
    EXPECT_FALSE(services_.internet_reachable());

    // Until the game sets a timeout, the system's own setting applies.
    EXPECT_EQ(services_.screen_sleep_timeout(), DeviceServices::system_sleep_setting);
    services_.set_screen_sleep_timeout(DeviceServices::never_sleep);
    // Compared with the number itself, so the value of never_sleep is pinned to -1 as well.
    EXPECT_EQ(services_.screen_sleep_timeout(), -1);

    EXPECT_FALSE(services_.quit_requested());
    services_.quit();
    EXPECT_TRUE(services_.quit_requested());
}

/// The default opener, with a stand-in xdg-open on PATH that writes down its arguments.
class DefaultLinkOpener : public ::testing::Test {
protected:
    // The script writes the argument count and then each argument on its own line. It writes to a
    // .part file and renames it at the end, so the record appears only when complete and the
    // waiting test cannot read half of it.
    void SetUp() override {
        const std::filesystem::path script = bin_.path() / "xdg-open";
        // The stream closes at the end of this statement, which matters because Linux refuses to
        // execute a file that is still open for writing.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record_.string() << ".part'\n"
                              << "mv '" << record_.string() << ".part' '" << record_.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        environment_.set("PATH", bin_.path().string() + ":/usr/bin:/bin");
    }

    /// The stand-in's record, once it has finished writing it.
    std::string wait_for_record() {
        // The opener's process runs on its own, so the test polls for the file. If the ten seconds
        // run out, the missing file reads as an empty string and the caller's comparison fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(record_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDirectory bin_;
    // Built from bin_, so it must stay declared after it.
    std::filesystem::path record_ = bin_.path() / "arguments";
    EnvironmentGuard environment_;
    engine::Log log_;
    engine::LogRecorder recorder_{log_};
};

TEST_F(DefaultLinkOpener, StartsXdgOpenWithTheLinkAsItsOnlyArgument) {
    DeviceServices services(log_);
    services.open_url("https://example.com/a b;echo injected");
    // The leading 1 is the argument count. Had a shell split the link at the space or the
    // semicolon, the count or the text after it would differ.
    EXPECT_EQ(wait_for_record(), "1\nhttps://example.com/a b;echo injected\n")
        << "xdg-open should get one argument, the link unchanged";
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_F(DefaultLinkOpener, AMissingXdgOpenIsLogged) {
    // Replaces the path set in SetUp with a folder that does not exist, so no xdg-open can be
    // found, not even an installed one. The guard undoes its changes in reverse order, which still
    // ends at the original value.
    environment_.set("PATH", bin_.path().string() + "/nothing-here");
    DeviceServices services(log_);
    services.open_url("https://example.com/");
    EXPECT_TRUE(has_error_mentioning(recorder_, {"xdg-open"})) << log_text(recorder_);
    EXPECT_TRUE(has_error_mentioning(recorder_, {"https://example.com/"})) << log_text(recorder_);
}

}  // namespace
}  // namespace platform
