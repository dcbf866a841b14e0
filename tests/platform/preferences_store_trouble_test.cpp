// A store whose disk refuses it for a while: locked writes, a folder that cannot be
// written, and a second copy of the game on the same file.
#include "platform/preferences_store.h"
#include "platform/sqlite_database.h"

#include "tests/platform/log_lines.h"
#include "tests/platform/raw_database.h"
#include "tests/platform/temp_directory.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::log_text;
using testing::RawDatabase;
using testing::TempDirectory;

// Opens go to one path inside a temporary directory, so a test can lock the file with a second
// connection or reopen it to see what was saved.
class RefusedWrites : public ::testing::Test {
protected:
    std::unique_ptr<PreferencesStore> open() { return PreferencesStore::open_file(file_, log_); }

    TempDirectory directory_;
    std::filesystem::path file_ = directory_.path() / "preferences.db";
    engine::Log log_;
    engine::LogRecorder recorder_{log_};
};

TEST_F(RefusedWrites, EveryRefusedKeyIsSavedInOrderByTheNextWriteThatGoesThrough) {
    std::unique_ptr<PreferencesStore> store = open();
    store->set_int("Coins", 50);
    {
        RawDatabase holder(file_);
        holder.execute("BEGIN IMMEDIATE;");  // holds the write lock, as a full disk refuses every write
        // Two different keys are refused, so the count below must be 2. The file still holds 50
        // for Coins and has no UnlockLevelValue.
        store->set_int("Coins", 1050);
        store->set_int("UnlockLevelValue", 2);
        EXPECT_EQ(store->unsaved_count(), 2u);
        EXPECT_FALSE(store->save_problem().empty()) << "the player should be told why progress is not saved";
    }
    // Writes a third key on purpose: the count can fall to 0 only if this write carries the two
    // waiting ones along.
    store->set_int("Tutorial", 1);
    EXPECT_EQ(store->unsaved_count(), 0u);
    EXPECT_TRUE(store->save_problem().empty()) << "once everything is saved the warning should go";
    // Closing first makes the reads below come from the file and not from values the old store
    // remembered.
    store.reset();
    std::unique_ptr<PreferencesStore> reopened = open();
    EXPECT_EQ(reopened->get_int("Coins"), 1050) << "a refused write of one key must not wait for a write of that key";
    EXPECT_EQ(reopened->get_int("UnlockLevelValue"), 2);
    EXPECT_EQ(reopened->get_int("Tutorial"), 1);
}

TEST_F(RefusedWrites, AreSavedByTheRetryWithoutAnotherWrite) {
    std::unique_ptr<PreferencesStore> store = open();
    {
        RawDatabase holder(file_);
        holder.execute("BEGIN IMMEDIATE;");
        store->set_int("Coins", 2050);
        EXPECT_TRUE(has_error_mentioning(recorder_, {"Coins", "2050", file_.string()})) << log_text(recorder_);
    }
    // Runs one full retry interval of frames with no set_int call, so a save seen afterwards has
    // to come from the retry.
    for (int frame = 0; frame < PreferencesStore::retry_frames; ++frame) store->on_frame_begin();
    EXPECT_EQ(store->unsaved_count(), 0u) << "the retry should have saved the refused write";
    store.reset();
    EXPECT_EQ(open()->get_int("Coins"), 2050);
}

/// Commits that live only in the journal: a program writes `sql` to a file in write-ahead
/// mode and is killed before it can fold the journal into the file.
void leave_commits_in_the_journal(const std::filesystem::path& file, const std::string& sql) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        RawDatabase db(file);
        // Automatic checkpoints are switched off before the caller's SQL runs, so its commits stay
        // in the "-wal" file however many there are.
        db.execute("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; " + sql);
        // Sent after execute() has returned, so the parent cannot kill the child before the
        // commits are made.
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    // SQLite folds the journal into the database and deletes it when the last connection closes;
    // SIGKILL skips that close.
    kill(child, SIGKILL);
    // Waits until the process is gone, so its locks on the file are released before the caller
    // touches it.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

// Counts rows over a plain SQLite connection, apart from the store's code. Returns -1 when the
// table cannot be read, which differs from the 0 of an empty table. The table name is pasted into
// the SQL because SQLite cannot bind names as parameters.
std::int64_t count_rows(const std::filesystem::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    std::int64_t rows = -1;
    if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        rows = sqlite3_column_int64(count, 0);
    }
    // The statement has to go before the connection, since sqlite3_close refuses while one is
    // still open. Finalizing a null statement does nothing, so the failure path needs no branch.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

TEST_F(RefusedWrites, ADamagedFileGoesAsideWithItsJournalAndKeepsItsCommits) {
    // Another program's table under our name, with its rows in the journal alone.
    leave_commits_in_the_journal(file_, "CREATE TABLE prefs (name TEXT, number INTEGER); "
                                        "INSERT INTO prefs VALUES ('Coins', 5), ('Tutorial', 1), ('Level', 3);");
    // Checks the setup: without a journal on disk, the rest would pass or fail for the wrong
    // reason.
    ASSERT_TRUE(std::filesystem::exists(file_.string() + "-wal"));

    // Called directly, without opening a store. SQLite finds a journal by adding "-wal" to the
    // database's own name, so the companions have to follow the new name to stay usable.
    const std::filesystem::path aside = move_damaged_database_aside(file_);
    for (const char* companion : {"-wal", "-shm"}) {
        EXPECT_TRUE(std::filesystem::exists(aside.string() + companion)) << companion << " should go aside with the file";
        EXPECT_FALSE(std::filesystem::exists(file_.string() + companion))
            << "no " << companion << " should be left for a fresh file to pick up";
    }
    // The table itself was also created in the journal, so a copy without it would give -1 here,
    // not just fewer rows.
    EXPECT_EQ(count_rows(aside, "prefs"), 3) << "the copy kept aside should still hold the commits of its journal";
}

/// Runs `body` in a child process as a user that cannot write `folder` (root writes anywhere,
/// so a root test drops to "nobody"); the child's exit code is the body's.
int run_without_write_access(const std::filesystem::path& folder, const std::function<int()>& body) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody != nullptr) {
        // The other user must be able to pass through the parent to reach the folder; the execute
        // bit allows that without letting it list the parent.
        std::filesystem::permissions(folder.parent_path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return 90;
        }
        // The iterator visits what is inside but not the folder itself. Owning the folder is also
        // what lets the child change its mode later.
        if (chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return 90;
    }
    // Read and enter but not write: existing files can be opened, but none can be created, renamed
    // or removed in the folder, including SQLite's journals.
    chmod(folder.c_str(), 0555);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && nobody != nullptr && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) _exit(91);
        // Leaves without running the exit handlers and test framework teardown that the child
        // inherited from the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Restores write access even when the child failed, so the temporary directory can be cleared.
    chmod(folder.c_str(), 0755);
    // A child ended by a signal has no exit code and reports 92. Together with 90 and 91 for
    // failed setup, this stays clear of the codes the body uses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 92;
}

TEST(ReadOnlyFolder, TheStoreReadsWhatIsThereWarnsAndSavesOnceTheFolderCanBeWritten) {
    TempDirectory directory;
    const std::filesystem::path folder = directory.path() / "nocturne";
    const std::filesystem::path file = folder / "preferences.db";
    {
        // Saves both values while the folder is still writable; the store closes at the end of the
        // block, before the rights are taken away.
        engine::Log log;
        auto store = PreferencesStore::open_file(file, log);
        store->set_int("Coins", 1050);
        store->set_int("Tutorial", 1);
    }
    // Exit codes say which check failed: the child has no test framework of its own.
    const int result = run_without_write_access(folder, [&] {
        engine::Log log;
        auto store = PreferencesStore::open_file(file, log);
        if (store->get_int("Coins") != 1050 || store->get_int("Tutorial") != 1) return 10;  // progress not read
        if (store->save_problem().empty()) return 11;                                    // the player is not told
        store->set_int("Coins", 2050);
        if (store->get_int("Coins") != 2050) return 12;
        // Works without root rights because the child owns the folder, either from the start or
        // through the chown in the helper.
        chmod(folder.c_str(), 0755);  // the player mends the folder while the game runs
        // No further set_int follows, so the waiting 2050 can be saved by the retry alone.
        for (int frame = 0; frame < PreferencesStore::retry_frames; ++frame) store->on_frame_begin();
        if (!store->save_problem().empty() || store->unsaved_count() != 0) return 13;  // never saved
        return 0;
    });
    EXPECT_EQ(result, 0) << "10: the stored progress was not read; 11: no reason to show; 12: the write was lost; "
                            "13: the retry did not save it once the folder could be written";
    engine::Log log;
    // The child judged by its own store; this fresh open in the parent confirms that the value is
    // in the file.
    EXPECT_EQ(PreferencesStore::open_file(file, log)->get_int("Coins"), 2050);
}

TEST(TwoCopies, StartedTogetherOnAFreshFolderBothSaveAndSeeEachOther) {
    // A race shows up in some runs and not in others, so the start is repeated, each time with a
    // new directory where folder, file and table are all missing.
    for (int round = 0; round < 20; ++round) {
        TempDirectory directory;
        const std::filesystem::path file = directory.path() / "nocturne" / "preferences.db";
        engine::Log log_a;
        engine::Log log_b;
        engine::LogRecorder recorder_a(log_a);
        engine::LogRecorder recorder_b(log_b);
        std::unique_ptr<PreferencesStore> a;
        std::unique_ptr<PreferencesStore> b;
        // Neither thread goes on until both have arrived, so the two opens overlap as closely as
        // possible instead of running one after the other.
        std::latch start(2);
        std::thread first([&] {
            start.arrive_and_wait();
            a = PreferencesStore::open_file(file, log_a);
        });
        std::thread second([&] {
            start.arrive_and_wait();
            b = PreferencesStore::open_file(file, log_b);
        });
        // Both joins come before a and b are read, since the threads assign them without a lock.
        first.join();
        second.join();
        ASSERT_TRUE(a->save_problem().empty() && b->save_problem().empty())
            << "round " << round << "\n" << log_text(recorder_a) << log_text(recorder_b);

        a->set_int("Coins", 1050);
        b->on_frame_begin();
        EXPECT_EQ(b->get_int("Coins"), 1050) << "a copy should see what the other saved by its next frame";
        // Adds to what b reads, so 1100 comes out only if b had picked up the 1050 saved through
        // a; from an old 0 it would be 50.
        b->set_int("Coins", b->get_int("Coins") + 50);
        a->on_frame_begin();
        EXPECT_EQ(a->get_int("Coins"), 1100) << "round " << round;
        EXPECT_EQ(a->unsaved_count() + b->unsaved_count(), 0u);
    }
}

}  // namespace
}  // namespace platform
