/*
 * Damages a preferences file in several ways, then checks that opening it moves the file aside,
 * logs one error naming both paths and leaves a fresh store that works. Each case supplies a
 * function that builds the bad file, and one parameterised test runs the same checks on all of
 * them. A separate test damages the same path repeatedly to check that the copies set aside get
 * different names.
 */
#include "platform/preferences_store.h"

#include "tests/platform/log_lines.h"
#include "tests/platform/raw_database.h"
#include "tests/platform/temp_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::has_errors;
using testing::log_text;
using testing::RawDatabase;
using testing::TempDirectory;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller opens it.
void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Bytes with no structure: not a database header, nothing SQLite can use.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, since the low bits of this kind of generator repeat
        // after very few steps.
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores. The log is for cases that first build a real store.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&, engine::Log&)> damage;
};

const DamageCase damage_cases[] = {
    {"GarbageBytes", [](const std::filesystem::path& file, engine::Log&) { write_bytes(file, garbage(8192)); }},
    {"PlainText", [](const std::filesystem::path& file, engine::Log&) { write_bytes(file, "Coins=1050\n"); }},
    {"TableTreeOverwritten",
     [](const std::filesystem::path& file, engine::Log& log) {
         {
             // The inner block closes the store before the file is read back, so the damage is
             // done to a finished file.
             auto store = PreferencesStore::open_file(file, log);
             for (int i = 0; i < 50; ++i) store->set_int("UnlockBike" + std::to_string(i), 1);
             store->set_int("Coins", 1050);
         }
         // The header and schema page stay readable; the preferences tree (page 2 of 4 KiB pages) does not.
         std::string bytes = read_bytes(file);
         ASSERT_GE(bytes.size(), 8192u) << "the store file should have a second page to damage";
         // Overwrites bytes 4096 to 8191 with as many new ones, so the file keeps its length and
         // later pages keep their offsets.
         bytes.replace(4096, 4096, garbage(4096));
         write_bytes(file, bytes);
     }},
    {"ForeignTable",
     [](const std::filesystem::path& file, engine::Log&) {
         RawDatabase(file).execute("CREATE TABLE prefs (name TEXT, number INTEGER); INSERT INTO prefs VALUES ('Coins', 5);");
     }},
    {"TextValue",
     [](const std::filesystem::path& file, engine::Log&) {
         // The value column has no declared type, so SQLite keeps 'lots' as text; table and column
         // names alone would not reveal the problem.
         RawDatabase(file).execute(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('Coins', 'lots');");
     }},
    {"TableWithoutUniqueKeys",
     [](const std::filesystem::path& file, engine::Log&) {
         // Names and types look right here, but nothing stops a second row for the same key.
         RawDatabase(file).execute("CREATE TABLE prefs (key TEXT, value INTEGER); INSERT INTO prefs VALUES ('Coins', 5);");
     }},
    {"ValueBeyond32Bits",
     [](const std::filesystem::path& file, engine::Log& log) {
         // The temporary store creates the table with its real schema and closes at the end of the
         // statement, before the raw connection opens the file.
         PreferencesStore::open_file(file, log)->set_int("Tutorial", 1);
         // Our own table, with its range check switched off for one write as a damaged file might have.
         RawDatabase(file).execute(
             "PRAGMA ignore_check_constraints=ON; INSERT INTO prefs VALUES ('Coins', 4294967296);");
     }},
};

// Member order matters: the path is built from the directory and the recorder from the log, so
// each must be declared after what it uses.
class DamagedPreferencesFile : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDirectory directory_;
    std::filesystem::path file_ = directory_.path() / "preferences.db";
    engine::Log log_;
    engine::LogRecorder recorder_{log_};
};

TEST_P(DamagedPreferencesFile, IsMovedAsideWithAnErrorLineAndAFreshStoreTakesOver) {
    {
        // Building the damaged file logs here, so the recorder holds lines from the open under
        // test alone.
        engine::Log quiet;
        GetParam().damage(file_, quiet);
    }
    // Taken before the open, because afterwards this path belongs to the fresh store.
    const std::string damaged_bytes = read_bytes(file_);
    const std::filesystem::path aside = file_.string() + ".damaged";

    std::unique_ptr<PreferencesStore> store = PreferencesStore::open_file(file_, log_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Coins"), 0) << "a fresh store should start empty";
    EXPECT_TRUE(has_error_mentioning(recorder_, {"damaged", file_.string(), aside.string()}))
        << "one error line should name the damaged file and where it went; " << log_text(recorder_);
    ASSERT_TRUE(std::filesystem::exists(aside)) << "the damaged file should be kept aside";
    EXPECT_TRUE(read_bytes(aside) == damaged_bytes) << "the file kept aside should be the damaged file, unchanged";

    store->set_int("Coins", 1050);
    store.reset();
    // Drops the expected error about the damaged file, so the last check judges the second open by
    // itself.
    recorder_.clear();
    EXPECT_EQ(PreferencesStore::open_file(file_, log_)->get_int("Coins"), 1050)
        << "writes to the fresh store should survive a reopen";
    EXPECT_FALSE(has_errors(recorder_)) << "the fresh store should open cleanly; " << log_text(recorder_);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedPreferencesFile, ::testing::ValuesIn(damage_cases),
                         [](const ::testing::TestParamInfo<DamageCase>& param_info) { return param_info.param.name; });

TEST(DamagedPreferencesFileAgain, KeepsEveryEarlierDamagedCopy) {
    TempDirectory directory;
    const std::filesystem::path file = directory.path() / "preferences.db";
    engine::Log log;
    // Each open moves the bad file aside and leaves a fresh store at the same path, which the next
    // round overwrites with new damage. By the third round two names are taken, so that copy ends
    // in "-2".
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        write_bytes(file, content);
        PreferencesStore::open_file(file, log);
    }
    EXPECT_EQ(read_bytes(file.string() + ".damaged"), "first damage");
    EXPECT_EQ(read_bytes(file.string() + ".damaged-1"), "second damage")
        << "a second damaged file should not overwrite the first one kept aside";
    EXPECT_EQ(read_bytes(file.string() + ".damaged-2"), "third damage");
}

}  // namespace
}  // namespace platform
