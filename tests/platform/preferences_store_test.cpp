/*
 * Checks what a preferences store promises its callers: defaults, exact integers, last write wins
 * and literal keys, on both the in-memory and the file store. A second fixture covers what
 * concerns files alone, such as missing folders, a killed writer and locks held by another
 * connection. Tests write through one store, close it and open the same path again, so the later
 * reads come from the disk. The recorder attached to the shared log shows whether trouble was
 * reported, or that none was.
 */
#include "platform/preferences_store.h"

#include "tests/platform/killed_writer.h"
#include "tests/platform/log_lines.h"
#include "tests/platform/raw_database.h"
#include "tests/platform/temp_directory.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::has_errors;
using testing::log_text;
using testing::RawDatabase;
using testing::TempDirectory;

enum class StoreKind { in_memory, file };

/// Runs each behaviour on both kinds of store; reopen() shows what a file store
/// kept on disk (an in-memory store is simply kept).
class PreferencesStoreKinds : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store_ = open(); }

    // Uses the same path on each call, so a second open of the file kind finds what the first one
    // saved.
    std::unique_ptr<PreferencesStore> open() {
        if (GetParam() == StoreKind::in_memory) return PreferencesStore::in_memory(log_);
        return PreferencesStore::open_file(directory_.path() / "preferences.db", log_);
    }

    // For the file kind this destroys the old store, so pointers or references to it taken earlier
    // must not be used afterwards. Use the returned reference.
    PreferencesStore& reopen() {
        if (GetParam() == StoreKind::file) {
            // The old store has to close first: a plain assignment would run open() while the old
            // one still held the file.
            store_.reset();
            store_ = open();
        }
        return *store_;
    }

    TempDirectory directory_;
    engine::Log log_;
    engine::LogRecorder recorder_{log_};
    // Declared last so that it is destroyed first, while the log and the directory it was opened
    // with still exist.
    std::unique_ptr<PreferencesStore> store_;
};

TEST_P(PreferencesStoreKinds, AbsentKeyReadsZeroOrTheDefaultAndAStoredZeroBeatsTheDefault) {
    EXPECT_EQ(store_->get_int("SaveBikeValue"), 0) << "a key never written should read 0";
    // The default 2 differs from the plain 0 of the line before, so a store that ignored the
    // argument would fail here.
    EXPECT_EQ(store_->get_int("SaveBikeValue", 2), 2) << "a key never written should read the given default";
    EXPECT_FALSE(store_->has_key("SaveBikeValue"));

    store_->set_int("SaveBikeValue", 0);
    PreferencesStore& store = reopen();
    EXPECT_TRUE(store.has_key("SaveBikeValue")) << "writing 0 should create the key";
    EXPECT_EQ(store.get_int("SaveBikeValue", 2), 0) << "a stored 0 should win over the default";
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_P(PreferencesStoreKinds, KeepsEverySigned32BitValueExactly) {
    // Both ends of the int range with their neighbours, plus small values on each side of zero, to
    // catch narrowing, lost signs and range checks that are off by one.
    const std::vector<int> values{INT_MIN, INT_MIN + 1, -1050, -1, 0, 1, 2050, INT_MAX - 1, INT_MAX};
    for (std::size_t i = 0; i < values.size(); ++i) store_->set_int("Value" + std::to_string(i), values[i]);

    PreferencesStore& store = reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 7 is not among the values, so a lost key reads as 7 and cannot pass for the
        // stored 0.
        EXPECT_EQ(store.get_int("Value" + std::to_string(i), 7), values[i]) << "value " << values[i] << " should round-trip";
    }
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_P(PreferencesStoreKinds, LastWriteWinsIncludingAWriteBackToAnEarlierValue) {
    store_->set_int("Coins", 50);
    store_->set_int("Coins", 1050);
    // Going back to 50 catches a store that compares a new value with one it saw earlier and skips
    // the write as unchanged.
    store_->set_int("Coins", 50);
    EXPECT_EQ(store_->get_int("Coins"), 50) << "the read right after a write should return it";
    EXPECT_EQ(reopen().get_int("Coins"), 50) << "the last write should be the one kept";
}

TEST_P(PreferencesStoreKinds, KeysWithSqlAndOddCharactersAreStoredLiterally) {
    // Quotes and the DROP statement would break SQL built by pasting keys in, % and _ are
    // wildcards in LIKE, and ?1 looks like a bound parameter. UnlockBike1 is a prefix of
    // UnlockBike10, so a loose match would mix them up.
    const std::vector<std::string> keys{
        "Robert'); DROP TABLE prefs; --",
        "\"quoted\"",
        "it's",
        "100%",
        "under_score",
        "?1",
        "with space",
        "",
        "UnlockBike1",
        "UnlockBike10",
        "caf\xc3\xa9",
    };
    // Adding 100 keeps the values distinct and away from 0, the answer for an absent key.
    // UnlockBike1 is at index 8 and gets 108, UnlockBike10 gets 109.
    for (std::size_t i = 0; i < keys.size(); ++i) store_->set_int(keys[i], static_cast<int>(i) + 100);

    PreferencesStore& store = reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.get_int(keys[i]), static_cast<int>(i) + 100) << "key \"" << keys[i] << "\" should keep its own value";
    }
    EXPECT_FALSE(store.has_key("UnlockBike")) << "a key should match only itself, not by prefix";
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreKinds, ::testing::Values(StoreKind::in_memory, StoreKind::file),
                         [](const ::testing::TestParamInfo<StoreKind>& param_info) {
                             return param_info.param == StoreKind::in_memory ? "InMemory" : "File";
                         });

class PreferencesFileStore : public ::testing::Test {
protected:
    std::unique_ptr<PreferencesStore> open() { return PreferencesStore::open_file(file_, log_); }

    TempDirectory directory_;
    // Two folder levels that do not exist yet, so an open has to create both before it can create
    // the file.
    std::filesystem::path file_ = directory_.path() / "data" / "nocturne" / "preferences.db";
    engine::Log log_;
    engine::LogRecorder recorder_{log_};
};

TEST_F(PreferencesFileStore, CreatesMissingFoldersAndTheFile) {
    // The temporary store is destroyed at the end of this statement, so the checks below look at a
    // closed file.
    open()->set_int("Tutorial", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(file_)) << "the store file should be created with its folders";
    EXPECT_EQ(open()->get_int("Tutorial"), 1);
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_F(PreferencesFileStore, WritesSurviveTheWritingProcessBeingKilled) {
    // The helper returns once the writer is dead and reaped, so the open below competes with
    // nobody for the file. Coins is written twice to show that the later value is the one that
    // lasts.
    ASSERT_TRUE(testing::write_in_a_process_that_gets_killed(
        file_, {{"Coins", 1000}, {"Coins", 2050}, {"UnlockLevelValue", 6}, {"RestartButtonClicked", 1}}));

    std::unique_ptr<PreferencesStore> store = open();
    EXPECT_EQ(store->get_int("Coins"), 2050) << "the last write before the kill should be kept";
    EXPECT_EQ(store->get_int("UnlockLevelValue"), 6);
    EXPECT_EQ(store->get_int("RestartButtonClicked"), 1);
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
}

TEST_F(PreferencesFileStore, AFolderThatCannotBeMadeGivesAWorkingStoreInMemory) {
    // A regular file where the store's folder should be.
    std::filesystem::create_directories(directory_.path() / "data");
    // With a plain file under that name, creating the folder must fail whatever rights the test
    // runs with, even as root.
    std::ofstream(directory_.path() / "data" / "nocturne") << "in the way";

    std::unique_ptr<PreferencesStore> store = open();
    // Stops here on null, since the lines below dereference the store.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(has_error_mentioning(recorder_, {file_.string(), "kept for this run"})) << log_text(recorder_);
    store->set_int("Coins", 50);
    EXPECT_EQ(store->get_int("Coins"), 50) << "the fallback store should still keep values for the run";
}

TEST_F(PreferencesFileStore, ALockedFileIsLeftAloneAndTheRunKeepsValuesInMemory) {
    // Puts 1050 on disk and closes again, giving the final check a value to find.
    open()->set_int("Coins", 1050);
    {
        // Another program holds the file exclusively: not damage, so it must not be replaced.
        RawDatabase holder(file_);
        // BEGIN EXCLUSIVE takes the lock at once. The exclusive locking mode shuts out readers in
        // write-ahead mode too, where the transaction alone would still let them in.
        holder.execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs;");
        // Declared after the holder and so destroyed before it: the store is gone before the lock
        // is released, and its 7 gets no late chance to reach the file.
        std::unique_ptr<PreferencesStore> store = open();
        EXPECT_TRUE(has_error_mentioning(recorder_, {file_.string(), "kept for this run"})) << log_text(recorder_);
        EXPECT_FALSE(has_error_mentioning(recorder_, {"damaged"})) << log_text(recorder_);
        store->set_int("Coins", 7);
        EXPECT_EQ(store->get_int("Coins"), 7);
    }
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".damaged")) << "a locked file should not be moved aside";
    // Reading 1050 also shows that the 7 written during the lock stayed in memory.
    EXPECT_EQ(open()->get_int("Coins"), 1050) << "the locked file's values should be intact once the lock is gone";
}

TEST_F(PreferencesFileStore, AFailedWriteIsLoggedKeptForTheRunAndSavedByTheNextWriteOfTheSameValue) {
    std::unique_ptr<PreferencesStore> store = open();
    store->set_int("Coins", 50);
    {
        RawDatabase holder(file_);
        // Blocks other writers but still lets them read, so the store's open connection keeps
        // working and just its write is refused.
        holder.execute("BEGIN IMMEDIATE;");  // holds the write lock
        store->set_int("Coins", 1050);
        EXPECT_TRUE(has_error_mentioning(recorder_, {"Coins", "1050", file_.string()})) << log_text(recorder_);
        EXPECT_EQ(store->get_int("Coins"), 1050) << "a value whose disk write failed should still read back";
    }
    // Forgets the expected failure, so the next check covers the repeated write alone.
    recorder_.clear();
    // At this point the store answers 1050 while the file still holds 50. Comparing with the
    // remembered value would make this write look needless.
    store->set_int("Coins", 1050);
    EXPECT_FALSE(has_errors(recorder_)) << log_text(recorder_);
    store.reset();
    EXPECT_EQ(open()->get_int("Coins"), 1050)
        << "writing the same value again should retry the disk write that failed, not skip it";
}

}  // namespace
}  // namespace platform
