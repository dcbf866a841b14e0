/*
 * Checks that advert settings read from JSON survive bad input: a faulty field is logged with its
 * source and name, keeps its default and does not spoil its neighbours. Most tests hand text
 * straight to parse_ad_settings() with a source name for the messages, while the others go through
 * load_ad_settings() and a file in a temporary folder. Where messages matter, a recorder is
 * attached to the log before the read and searched afterwards. Further tests cover damaged copies
 * of a good document and a file that does not exist.
 */
#include "platform/ads/ad_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/platform/log_lines.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/mutated_json.h"

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::log_text;

// One faulty document and what its error must mention. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct MalformedCase {
    const char* name;
    const char* json;
    /// Pieces the error line must name besides the source.
    const char* field;
};

/// Test names carry the case; gtest prints it instead of the bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedAdSettings : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedAdSettings, AreLoggedWithSourceAndFieldAndKeepTheDefaults) {
    engine::Log log;
    // Attached before parsing, so that it is listening when the error is logged.
    engine::LogRecorder recorder(log);
    const AdSettings read = parse_ad_settings(GetParam().json, "ads-under-test.json", log);
    // A default-built object is the yardstick, so the table stays valid if a default changes.
    const AdSettings defaults;

    EXPECT_TRUE(has_error_mentioning(recorder, {"ads-under-test.json", GetParam().field}))
        << "the error should name the file and " << GetParam().field << "\n" << log_text(recorder);
    // The same four checks run for every row, though a given row can disturb one of them at most;
    // for a fill rate of 2, this is the one that matters.
    EXPECT_EQ(read.primary.fill_rate, defaults.primary.fill_rate) << "a bad value must leave the default";
    EXPECT_EQ(read.secondary.reward_seconds, defaults.secondary.reward_seconds);
    // A list with one bad entry is refused whole: "Rewarded_Android" is not kept on its own when a
    // 3 follows it.
    EXPECT_EQ(read.secondary.rewarded_placements, defaults.secondary.rewarded_placements);
    // A count of -1 must leave no entry behind, not even one set to 0.
    EXPECT_TRUE(read.primary.load_failures.empty());
}

// Some rows are valid JSON and still errors. 1e400 is beyond the largest double, about 1.8e308,
// and a repeated key is refused although 0.5 and 0.7 are both in range. Where a whole network is
// at fault, the message has to quote its name.
INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedAdSettings,
    ::testing::Values(MalformedCase{"fill_rate_above_one", R"({"primary": {"fill_rate": 2}})", "primary.fill_rate"},
                      MalformedCase{"reward_time_as_text", R"({"secondary": {"reward_seconds": "five"}})",
                                    "secondary.reward_seconds"},
                      MalformedCase{"negative_failure_count", R"({"primary": {"load_failures": {"rewarded": -1}}})",
                                    "primary.load_failures.rewarded"},
                      MalformedCase{"placement_list_with_a_number",
                                    R"({"secondary": {"rewarded_placements": ["Rewarded_Android", 3]}})",
                                    "secondary.rewarded_placements"},
                      MalformedCase{"network_not_an_object", R"({"primary": 7})", "'primary'"},
                      MalformedCase{"number_beyond_a_double", R"({"primary": {"fill_rate": 1e400}})",
                                    "primary.fill_rate"},
                      MalformedCase{"key_given_twice", R"({"secondary": {"fill_rate": 0.5, "fill_rate": 0.7}})",
                                    "secondary.fill_rate"},
                      MalformedCase{"misspelt_field", R"({"primary": {"fil_rate": 0.5}})", "primary.fil_rate"},
                      MalformedCase{"unknown_network", R"({"tertiary": {"fill_rate": 0.5}})", "'tertiary'"},
                      MalformedCase{"not_json", "fill_rate = 1", "not valid JSON"},
                      MalformedCase{"top_level_list", "[1, 2]", "top level"}),
    [](const ::testing::TestParamInfo<MalformedCase>& param_info) { return std::string(param_info.param.name); });

TEST(AdSettingsFile, ReadsGoodFieldsBesideABadOne) {
    testing::TempDirectory folder;
    const auto file = folder.path() / ad_settings_file_name;
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before the file is read. The bad latency stands between two good fields, so the reader
    // has to carry on after an error.
    std::ofstream(file) << R"({
        "primary": {"fill_rate": 0.25, "load_latency_seconds": "slow", "load_failures": {"interstitial": 2}},
        "secondary": {"initialization_fails": true, "rewarded_placements": ["Bonus"]}
    })";
    engine::Log log;
    engine::LogRecorder recorder(log);

    const AdSettings read = load_ad_settings(file, log);

    EXPECT_DOUBLE_EQ(read.primary.fill_rate, 0.25);
    EXPECT_DOUBLE_EQ(read.primary.load_latency_seconds, AdNetworkSettings{}.load_latency_seconds)
        << "the bad latency keeps its default";
    EXPECT_EQ(read.primary.load_failures.at("interstitial"), 2);
    EXPECT_TRUE(read.secondary.initialization_fails);
    // The list from the file replaces the default one; nothing is appended to it.
    EXPECT_EQ(read.secondary.rewarded_placements, std::vector<std::string>{"Bonus"});
    EXPECT_TRUE(has_error_mentioning(recorder, {file.string(), "primary.load_latency_seconds"})) << log_text(recorder);
}

// Each range is tested as a condition that must be true, so a NaN fails as well: it compares false
// with everything. The document is printed on failure, so the case can be repeated.
void expect_within_bounds(const AdNetworkSettings& network, const std::string& text) {
    EXPECT_TRUE(network.fill_rate >= 0.0 && network.fill_rate <= 1.0) << text;
    for (const double seconds : {network.load_latency_seconds, network.initialization_seconds, network.reward_seconds}) {
        EXPECT_TRUE(seconds >= 0.0 && seconds <= 3600.0) << text;
    }
    EXPECT_GE(network.paid_value_micros, 0) << text;
    EXPECT_FALSE(network.currency_code.empty()) << text;
    // Pointers, because a braced list of the maps themselves would copy both.
    for (const auto* counts : {&network.load_failures, &network.show_failures}) {
        for (const auto& [name, count] : *counts) EXPECT_TRUE(count >= 0 && count <= 1000000) << text;
    }
}

TEST(AdSettingsFile, MutatedCopiesNeverThrowAndKeepEverySettingInItsRange) {
    // Nearly every setting checked for its range appears here, so damage to the text can reach it.
    const std::string good = R"({
        "primary": {"fill_rate": 0.5, "load_latency_seconds": 2, "initialization_seconds": 0.5, "reward_seconds": 5,
                    "paid_value_micros": 1500, "currency_code": "USD", "load_failures": {"interstitial": 2}},
        "secondary": {"initialization_fails": false, "platform_supported": true,
                      "rewarded_placements": ["Rewarded_Android"], "show_failures": {"Interstitial_Android": 1}}
    })";
    engine::Log log;
    // An exception from any copy ends the test as a failure. The log is not examined, since errors
    // are expected here.
    for (const std::string& text : harness::mutated_json(good, 3000)) {
        const AdSettings read = parse_ad_settings(text, "fuzzed.json", log);
        expect_within_bounds(read.primary, text);
        expect_within_bounds(read.secondary, text);
    }
}

TEST(AdSettingsFile, MissingFileGivesTheDefaultsQuietly) {
    testing::TempDirectory folder;
    engine::Log log;
    engine::LogRecorder recorder(log);

    const AdSettings read = load_ad_settings(folder.path() / ad_settings_file_name, log);

    // Written as a number on purpose: this pins the default itself, where the other tests only
    // compare with it.
    EXPECT_DOUBLE_EQ(read.primary.fill_rate, 1.0);
    EXPECT_TRUE(recorder.lines().empty()) << "a missing settings file is normal\n" << log_text(recorder);
}

}  // namespace
}  // namespace platform
