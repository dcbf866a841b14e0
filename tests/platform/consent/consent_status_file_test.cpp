/*
 * Checks that the consent status survives from one run to the next in a small JSON file, and that
 * a file which cannot be understood reads as unknown with a logged error. Each test with a file
 * works in its own temporary folder, either letting ConsentStatusFile write the file or planting a
 * text or a folder under its name first. The status in memory and the one on disk are checked
 * apart, since a failed write must not lose the player's choice during the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/consent/consent_status_file.h"
#include "tests/platform/log_lines.h"
#include "tests/platform/temp_directory.h"

namespace platform {
namespace {

using testing::TempDirectory;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. Binary mode keeps the bytes as given.
std::filesystem::path write_text(const TempDirectory& dir, const std::string& text) {
    const std::filesystem::path path = dir.path() / ConsentStatusFile::file_name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ConsentStatusFile, KeepsTheStatusForTheNextRunInItsOwnFile) {
    TempDirectory dir;
    const std::filesystem::path path = dir.path() / ConsentStatusFile::file_name;
    engine::Log log;
    {
        // The inner scope ends this object before the next one is made, so the status checked
        // afterwards can come only from the file.
        ConsentStatusFile first_run(path, log);
        EXPECT_EQ(first_run.status(), ConsentStatus::unknown) << "no file yet: nothing is known";
        first_run.set_status(ConsentStatus::obtained);
    }
    EXPECT_EQ(ConsentStatusFile(path, log).status(), ConsentStatus::obtained);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "consent.json.new")) << "the temporary file is gone";
}

// `logged` tells whether reading the text should produce an error that names the file and says the
// player is asked again.
struct FileCase {
    const char* name;
    const char* text;
    ConsentStatus status;
    bool logged;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ConsentStatusFileText : public ::testing::TestWithParam<FileCase> {};

TEST_P(ConsentStatusFileText, ReadsAsTheStatusOrAsUnknown) {
    const FileCase& c = GetParam();
    TempDirectory dir;
    engine::Log log;
    engine::LogRecorder recorder(log);
    // The text is written while the argument is evaluated, so the file is there before the
    // constructor runs. The recorder is attached earlier still, to catch errors logged while
    // reading.
    const ConsentStatusFile file(write_text(dir, c.text), log);
    EXPECT_EQ(file.status(), c.status);
    EXPECT_EQ(testing::has_error_mentioning(recorder, {ConsentStatusFile::file_name, "asked for again"}), c.logged)
        << testing::log_text(recorder);
}

// The whole numbers 1 to 3 read as statuses. 4 and -1 fall outside them, "3" in quotes is text,
// and the huge number does not fit in 64 bits; each reads as unknown and is logged.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConsentStatusFileText,
    ::testing::Values(FileCase{"not_required", R"({"consent_status": 1})", ConsentStatus::not_required, false},
                      FileCase{"required", R"({"consent_status": 2})", ConsentStatus::required, false},
                      FileCase{"obtained", R"({"consent_status": 3})", ConsentStatus::obtained, false},
                      FileCase{"not_json", "obtained", ConsentStatus::unknown, true},
                      FileCase{"no_field", R"({"status": 3})", ConsentStatus::unknown, true},
                      FileCase{"text_value", R"({"consent_status": "3"})", ConsentStatus::unknown, true},
                      FileCase{"beyond_the_statuses", R"({"consent_status": 4})", ConsentStatus::unknown, true},
                      FileCase{"negative", R"({"consent_status": -1})", ConsentStatus::unknown, true},
                      FileCase{"huge", R"({"consent_status": 99999999999999999999})", ConsentStatus::unknown, true}),
    [](const ::testing::TestParamInfo<FileCase>& param_info) { return std::string(param_info.param.name); });

TEST(ConsentStatusFile, AFolderInItsPlaceReadsAsUnknownAndAFailedWriteKeepsTheRunsStatus) {
    TempDirectory dir;
    const std::filesystem::path path = dir.path() / ConsentStatusFile::file_name;
    // A folder under the file's own name can be neither read as a file nor replaced by one, so it
    // makes both the read and the later write fail.
    std::filesystem::create_directory(path);
    engine::Log log;
    engine::LogRecorder recorder(log);
    ConsentStatusFile file(path, log);
    EXPECT_EQ(file.status(), ConsentStatus::unknown);

    file.set_status(ConsentStatus::obtained);
    // set_status takes effect in memory even though the save fails; the error logged below says
    // the choice lasts for this run only.
    EXPECT_EQ(file.status(), ConsentStatus::obtained) << "the choice holds for this run";
    EXPECT_TRUE(testing::has_error_mentioning(recorder, {"could not be saved", "this run only"}))
        << testing::log_text(recorder);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "consent.json.new"));
}

TEST(ConsentStatusFile, InMemoryTouchesNoFile) {
    engine::Log log;
    ConsentStatusFile file = ConsentStatusFile::in_memory(log, ConsentStatus::required);
    EXPECT_EQ(file.status(), ConsentStatus::required);
    file.set_status(ConsentStatus::obtained);
    EXPECT_EQ(file.status(), ConsentStatus::obtained);
}

}  // namespace
}  // namespace platform
