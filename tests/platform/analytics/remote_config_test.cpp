/*
 * Checks how remote values are read from a file or a text, and how bad input is handled. A missing
 * file gives no values and no error. A value of the wrong type costs only its own key, while
 * content that cannot be read as an object costs all of them; both are logged with the name of the
 * source. A key left out falls back to its default at the caller.
 */
#include "platform/analytics/remote_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/log_lines.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/mutated_json.h"

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::log_text;

TEST(RemoteConfig, FileIsReadAfreshAtEveryRead) {
    testing::TempDirectory folder;
    const auto file = folder.path() / remote_config_file_name;
    // The source is made before the file exists and is not made again after the file is written,
    // so the second read finds the values only by going back to the disk.
    const RemoteConfigSource source = RemoteConfigSource::file(file);
    engine::Log log;
    engine::LogRecorder recorder(log);
    EXPECT_TRUE(source.read(log).empty()) << "no file yet: no values, and that is normal";
    EXPECT_TRUE(recorder.lines().empty()) << log_text(recorder);

    std::ofstream(file) << R"({"interstitialDisplay": "false", "bannerDisplay": "True"})";
    const RemoteValues values = source.read(log);
    EXPECT_EQ(values.at("interstitialDisplay"), "false");
    EXPECT_EQ(values.at("bannerDisplay"), "True") << "values are texts, taken as they are";
}

TEST(RemoteConfig, ValueThatIsNotATextIsLoggedByKeyAndLeftOut) {
    engine::Log log;
    engine::LogRecorder recorder(log);
    // The bare false is a JSON boolean and is refused, while the quoted "false" is a text and is
    // kept.
    const RemoteValues values =
        RemoteConfigSource::text(R"({"openAppDisplay": false, "bannerDisplayB2": "false"})", "remote.json").read(log);
    EXPECT_EQ(values.count("openAppDisplay"), 0u) << "a bad value leaves its key to the default";
    EXPECT_EQ(values.at("bannerDisplayB2"), "false") << "the good key beside it still counts";
    EXPECT_TRUE(has_error_mentioning(recorder, {"remote.json", "openAppDisplay"})) << log_text(recorder);
}

TEST(RemoteConfig, TextThatIsNotAnObjectGivesNoValues) {
    // The first text breaks off after a key, so it does not parse; the second is valid JSON but an
    // array.
    for (const char* text : {"{\"bannerDisplay\": ", "[\"true\"]"}) {
        engine::Log log;
        engine::LogRecorder recorder(log);
        EXPECT_TRUE(RemoteConfigSource::text(text, "remote.json").read(log).empty()) << text;
        EXPECT_TRUE(has_error_mentioning(recorder, {"remote.json"})) << log_text(recorder);
    }
}

TEST(RemoteConfig, ANumberBeyondADoubleIsLoggedByKeyAndGivesNoValues) {
    engine::Log log;
    engine::LogRecorder recorder(log);
    // 1e400 is beyond the largest double, about 1.8e308, so reading the whole text fails. Even the
    // good bannerDisplay is lost, unlike with a value that is merely of the wrong type.
    const RemoteValues values =
        RemoteConfigSource::text(R"({"bannerDisplay": "false", "interstitialDisplay": 1e400})", "remote.json").read(log);
    EXPECT_TRUE(values.empty()) << "a file that cannot be read leaves every key to its default";
    EXPECT_TRUE(has_error_mentioning(recorder, {"remote.json", "interstitialDisplay"})) << log_text(recorder);
}

TEST(RemoteConfig, MutatedCopiesNeverThrowAndGiveOnlyTexts) {
    const std::string good = R"({"bannerDisplay": "true", "bannerDisplayB2": "false", "customBannerDisplay": "true",
                                 "interstitialDisplay": "false", "openAppDisplay": "true"})";
    engine::Log log;
    std::size_t read_some = 0;
    for (const std::string& text : harness::mutated_json(good, 3000)) {
        // An exception from any read would fail the test here. The sum counts the mutated texts
        // that still gave at least one value.
        read_some += RemoteConfigSource::text(text, "fuzzed.json").read(log).empty() ? 0 : 1;
    }
    // Guards the test itself: if no text were readable, the loop would exercise only the failure
    // path.
    EXPECT_GT(read_some, 0u) << "some mutations leave a readable file; the mutator should not break every one";
}

}  // namespace
}  // namespace platform
