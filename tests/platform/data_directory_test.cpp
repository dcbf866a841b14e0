/*
 * Checks which folder the game picks for its data and for its cache, from an optional override and
 * the environment variables. The data tests plant values under a temporary root, call
 * resolve_data_directory and compare the path, the folder on disk and the log. EnvironmentGuard
 * puts the variables back after each case, so no case sees another's values. With no usable
 * variable the two choices differ: the data folder is an error, while the cache folder comes back
 * as an empty path.
 */
#include "platform/data_directory.h"

#include "tests/platform/environment_guard.h"
#include "tests/platform/temp_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace platform {
namespace {

using testing::EnvironmentGuard;
using testing::TempDirectory;

/// "{root}" in any field stands for the test's temporary folder.
struct DataDirectoryCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    // nullopt: no override is given and the variables decide.
    std::optional<std::string> override_dir;
    std::optional<std::string> xdg_data_home;  // nullopt: unset
    std::optional<std::string> home;           // nullopt: unset
    std::string expected;
};

// Replaces the first marker only, which is enough for these cases. With a root of /tmp/t,
// "{root}/given" becomes /tmp/t/given, while "relative/xdg" has no marker and comes back
// unchanged.
std::string with_root(const std::string& text, const std::filesystem::path& root) {
    std::string result = text;
    const std::string marker = "{root}";
    if (const auto at = result.find(marker); at != std::string::npos) result.replace(at, marker.size(), root.string());
    return result;
}

// Keeps nullopt as nullopt, so an unset variable stays distinct from an empty one. The inner call
// passes a plain string and so picks the overload above, not this one again.
std::optional<std::string> with_root(const std::optional<std::string>& text, const std::filesystem::path& root) {
    if (!text) return std::nullopt;
    return with_root(*text, root);
}

class DataDirectoryChoice : public ::testing::TestWithParam<DataDirectoryCase> {
protected:
    TempDirectory root_;
    // Declared after root_ and so destroyed before it: the variables are restored before the
    // folder object goes.
    EnvironmentGuard environment_;
};

TEST_P(DataDirectoryChoice, PicksTheFolderAndCreatesIt) {
    const DataDirectoryCase& c = GetParam();
    // Both variables are set or cleared in every case, so the values of the machine running the
    // tests cannot decide the outcome.
    environment_.set("XDG_DATA_HOME", with_root(c.xdg_data_home, root_.path()));
    environment_.set("HOME", with_root(c.home, root_.path()));
    std::optional<std::filesystem::path> override_dir;
    if (c.override_dir) override_dir = with_root(*c.override_dir, root_.path());

    engine::Log log;
    engine::LogRecorder recorder(log);
    const std::filesystem::path chosen = resolve_data_directory(override_dir, &log);

    const std::filesystem::path expected = with_root(c.expected, root_.path());
    // Paths compare element by element without consulting the disk, so the normalising case passes
    // only if "given/./deeper/../here" really came back as "given/here".
    EXPECT_EQ(chosen, expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected)) << "the chosen folder should exist afterwards";
    EXPECT_TRUE(recorder.contains("Created the data directory " + expected.string()))
        << "making a folder the player may have mistyped should be logged";
    // The second call gets the same input, but the folder now exists. Clearing the recorder first
    // means any line found afterwards comes from that call.
    recorder.clear();
    EXPECT_EQ(resolve_data_directory(override_dir, &log), expected);
    EXPECT_TRUE(recorder.lines().empty()) << "an existing folder is used without a word";
}

// An override is used as it is, with no game folder added. XDG_DATA_HOME gets "nocturne" appended,
// and a relative or empty value is passed over in favour of .local/share under HOME.
const DataDirectoryCase data_directory_cases[] = {
    {"OverrideWinsOverEverything", "{root}/given", "{root}/xdg", "{root}/home", "{root}/given"},
    {"OverrideIsNormalised", "{root}/given/./deeper/../here", "{root}/xdg", "{root}/home", "{root}/given/here"},
    {"AbsoluteXdgDataHome", std::nullopt, "{root}/xdg", "{root}/home", "{root}/xdg/nocturne"},
    {"RelativeXdgDataHomeIsIgnored", std::nullopt, "relative/xdg", "{root}/home",
     "{root}/home/.local/share/nocturne"},
    {"EmptyXdgDataHomeIsIgnored", std::nullopt, "", "{root}/home", "{root}/home/.local/share/nocturne"},
    {"OnlyHome", std::nullopt, std::nullopt, "{root}/home", "{root}/home/.local/share/nocturne"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryChoice, ::testing::ValuesIn(data_directory_cases),
                         [](const ::testing::TestParamInfo<DataDirectoryCase>& param_info) { return param_info.param.name; });

// A relative path counts as unusable in either variable: "relative" with "/h" gives
// /h/.cache/nocturne, and "relative" with "also-relative" gives an empty path.
TEST(CacheDirectoryChoice, FollowsXdgCacheHomeThenHomeAndIsEmptyWithoutEither) {
    struct Case {
        std::optional<std::string> xdg_cache_home, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/cache", "/h", "/x/cache/nocturne"},
        {"relative", "/h", "/h/.cache/nocturne"},
        {"", "/h", "/h/.cache/nocturne"},
        {std::nullopt, "/h", "/h/.cache/nocturne"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "also-relative", ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the variables are restored before the next case sets its
        // own.
        EnvironmentGuard environment;
        environment.set("XDG_CACHE_HOME", c.xdg_cache_home);
        environment.set("HOME", c.home);
        EXPECT_EQ(choose_cache_directory(), std::filesystem::path(c.expected))
            << c.xdg_cache_home.value_or("(unset)") << ", " << c.home.value_or("(unset)");
    }
}

TEST(DataDirectoryFailure, NoUsableHomeOrXdgIsAnErrorThatPointsAtTheOption) {
    EnvironmentGuard environment;
    // Set but relative, so it is ignored; with HOME unset as well, nothing is left to choose from.
    environment.set("XDG_DATA_HOME", "relative");
    environment.set("HOME", std::nullopt);
    try {
        resolve_data_directory(std::nullopt);
        // Reached only if nothing was thrown. An exception of a type other than std::runtime_error
        // is not caught below and fails the test too.
        ADD_FAILURE() << "with neither variable usable, resolving should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos)
            << "the message should point at --data-dir: " << error.what();
    }
}

TEST(DataDirectoryFailure, AFileInTheWayIsAnErrorNamingThePath) {
    TempDirectory root;
    const std::filesystem::path blocked = root.path() / "blocked";
    // The temporary stream closes at once, so a regular file already occupies the path when the
    // folder is resolved.
    std::ofstream(blocked) << "a file, not a folder";
    try {
        resolve_data_directory(blocked);
        ADD_FAILURE() << "a regular file cannot be the data folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(blocked.string()), std::string::npos)
            << "the message should name the folder: " << error.what();
    }
}

// An override that is present but empty differs from nullopt: it does not fall through to the
// variables but throws.
TEST(DataDirectoryFailure, AnEmptyOverrideIsRefused) {
    EXPECT_THROW(resolve_data_directory(std::filesystem::path()), std::runtime_error)
        << "an empty --data-dir should not silently mean the current folder";
}

}  // namespace
}  // namespace platform
