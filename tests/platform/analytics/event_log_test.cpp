/*
 * Checks the event log in memory and on file: numbering, order, the bounded list of recent events,
 * recovery from a damaged file, and filtered reading. Each opening of a file books a new run,
 * while sequence numbers count on across runs. Most file tests write through EventLog and read
 * back through read_event_log_file, which gives either a list or one callback for good events and
 * one for bad rows. The StoredEvents fixture prepares a file with known start times, so its tests
 * can reason about absolute times.
 */
#include "platform/analytics/event_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/event_log_file.h"
#include "tests/platform/log_lines.h"
#include "tests/platform/raw_database.h"
#include "tests/platform/temp_directory.h"

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::log_text;

TEST(EventLog, ALongRunKeepsItsLatestEventsInBoundedMemory) {
    engine::Log log;
    auto events = EventLog::in_memory(log);
    // Far more events than the list may hold, and not a round multiple, so the end of the run does
    // not fall exactly on a multiple of the limit.
    const std::size_t sent = 10 * EventLog::recent_events + 3;
    for (std::size_t i = 1; i <= sent; ++i) events->append(AnalyticsEventKind::custom, "Tick", {}, static_cast<double>(i));
    const std::vector<AnalyticsEvent>& kept = events->this_run();
    EXPECT_GE(kept.size(), EventLog::recent_events);
    EXPECT_LE(kept.size(), 2 * EventLog::recent_events) << "the in-memory list must not grow with the run";
    EXPECT_EQ(kept.back().sequence, static_cast<std::int64_t>(sent)) << "the latest event is kept, numbered on";
    // Holds only if the numbers run on without a gap: five kept events ending at 12 must begin at
    // 8, since 8 + 5 - 1 = 12.
    EXPECT_EQ(kept.front().sequence + static_cast<std::int64_t>(kept.size()) - 1, kept.back().sequence)
        << "the kept events are the latest ones, without gaps";
}

TEST(EventLog, KeepsEventsInOrderWithTimesAcrossRuns) {
    testing::TempDirectory folder;
    // The nested folder does not exist yet, so opening the log has to create it.
    const auto file = folder.path() / "nested" / event_log_file_name;
    engine::Log log;
    {
        // The inner scope closes the first run's log before the file is opened again, as a restart
        // of the game would.
        auto first_run = EventLog::open_file(file, log);
        first_run->append(AnalyticsEventKind::progression, "started", {{"progression01", "Level"}, {"progression02", "1"}},
                          7.25);
        first_run->append(AnalyticsEventKind::custom, "Level", {{"Number", "1"}, {"Status", "Started"}}, 7.25);
    }
    auto second_run = EventLog::open_file(file, log);
    EXPECT_EQ(second_run->run(), 2) << "each opening of the log is a new run";
    second_run->append(AnalyticsEventKind::advert, "reward",
                       {{"location", "Revive"}, {"identifier", "0"}, {"provider", "Secundo"}}, 0.5);
    EXPECT_EQ(second_run->this_run().size(), 1u) << "the in-memory list holds this run only";

    const std::vector<AnalyticsEvent> stored = read_event_log_file(file);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].sequence, 1);
    EXPECT_EQ(stored[2].sequence, 3) << "sequence numbers count on across runs";
    EXPECT_EQ(stored[0].run, 1);
    EXPECT_EQ(stored[2].run, 2);
    EXPECT_DOUBLE_EQ(stored[1].real_time, 7.25);
    EXPECT_EQ(stored[1].kind, AnalyticsEventKind::custom);
    EXPECT_EQ(stored[1].fields, (EventFields{{"Number", "1"}, {"Status", "Started"}})) << "parameters keep their order";
    EXPECT_EQ(stored[2].name, "reward");
}

TEST(EventLog, DamagedFileIsMovedAsideAndAFreshLogStarted) {
    testing::TempDirectory folder;
    const auto file = folder.path() / event_log_file_name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the log is opened.
    std::ofstream(file) << "these bytes are not a database, but they are long enough to look like a header......";
    engine::Log log;
    engine::LogRecorder recorder(log);

    auto events = EventLog::open_file(file, log);
    events->append(AnalyticsEventKind::custom, "PlayBtnPressed", {}, 1.0);

    EXPECT_TRUE(has_error_mentioning(recorder, {file.string(), "damaged", ".damaged"})) << log_text(recorder);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")) << "the damaged file is kept beside the new one";
    EXPECT_EQ(read_event_log_file(file).size(), 1u) << "the fresh log stores events";
}

TEST(EventLog, ReadingAMissingLogFailsAndCreatesNothing) {
    testing::TempDirectory folder;
    const auto file = folder.path() / event_log_file_name;
    EXPECT_THROW(read_event_log_file(file), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a reader must not leave an empty log behind";
}

TEST(EventLog, InMemoryLogNumbersItsEvents) {
    engine::Log log;
    auto events = EventLog::in_memory(log);
    events->append(AnalyticsEventKind::custom, "a", {}, 0.0);
    const AnalyticsEvent& second = events->append(AnalyticsEventKind::custom, "b", {}, 0.1);
    EXPECT_EQ(second.sequence, 2);
    EXPECT_EQ(second.run, 1);
}

/// Sequences of the events a filtered read gives, and of the rows it reports bad.
struct ReadBack {
    std::vector<std::int64_t> events;
    std::vector<std::int64_t> bad_rows;
};

// Uses the callback form of the reader, so a bad row is collected beside the good events. With the
// default filter it reads the whole file.
ReadBack read_back(const std::filesystem::path& file, const EventFilter& filter = {}) {
    ReadBack read;
    read_event_log_file(
        file, filter, [&read](const AnalyticsEvent& event) { read.events.push_back(event.sequence); },
        [&read](const BadEventRow& row) { read.bad_rows.push_back(row.sequence); });
    return read;
}

// Each test starts from three runs with one event each, numbered 1 to 3 and named Level, reward,
// Level. Each event lies 60 s into its run.
class StoredEvents : public ::testing::Test {
protected:
    /// Two runs: run 1 started at 2026-12-24 00:00 UTC, run 2 a day later.
    void SetUp() override {
        engine::Log log;
        // The log is a temporary that closes after its one append, so each round of the loop opens
        // the file anew and books another run.
        for (const char* name : {"Level", "reward", "Level"}) EventLog::open_file(file_, log)->append(AnalyticsEventKind::custom, name, {}, 60.0);
        // Three opens made three runs; give them known start times.
        testing::RawDatabase raw(file_);
        // The starts lie exactly one day, 86,400,000,000 microseconds, apart. Without this all
        // three runs would start at the moment of the test, and the time filters would have
        // nothing fixed to match.
        raw.execute("UPDATE runs SET started_at_us = 1766534400000000 WHERE run = 1;"
                    "UPDATE runs SET started_at_us = 1766620800000000 WHERE run = 2;"
                    "UPDATE runs SET started_at_us = 1766707200000000 WHERE run = 3;");
    }

    testing::TempDirectory folder_;
    // Built from folder_, so it must stay declared after it.
    std::filesystem::path file_ = folder_.path() / event_log_file_name;
};

TEST_F(StoredEvents, ABadRowIsReportedAndTheRowsAfterItStillCome) {
    // Damages two rows in different ways, one by an unknown kind and one by fields that do not
    // parse, so both paths to a bad row are taken. Row 1 stays intact.
    testing::RawDatabase(file_).execute("UPDATE events SET kind = 'bogus' WHERE sequence = 2;"
                                        "UPDATE events SET fields = '{not a list' WHERE sequence = 3;");
    const ReadBack read = read_back(file_);
    EXPECT_EQ(read.events, std::vector<std::int64_t>{1});
    EXPECT_EQ(read.bad_rows, (std::vector<std::int64_t>{2, 3})) << "each bad row should be named, and none stop the read";
}

TEST_F(StoredEvents, FiltersPickByRunNameAndTime) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> run;
        const char* name;  // null: any name
        std::optional<std::int64_t> since;
        std::optional<std::int64_t> until;
        std::vector<std::int64_t> expected;
    };
    constexpr std::int64_t day = 86'400'000'000;
    constexpr std::int64_t christmas_eve = 1766534400000000;
    // An event's absolute time is its run's start plus its real time, so the events lie 60 s after
    // christmas_eve, one day later and two days later. The window from 59 s to 61 s after the
    // second start therefore holds event 2 alone. An unset field does not restrict the read, and
    // set ones must all match.
    const Case cases[] = {
        {"everything", {}, nullptr, {}, {}, {1, 2, 3}},
        {"one run", 2, nullptr, {}, {}, {2}},
        {"one name", {}, "Level", {}, {}, {1, 3}},
        {"since a day later", {}, nullptr, christmas_eve + day, {}, {2, 3}},
        {"until a day later", {}, nullptr, {}, christmas_eve + day, {1}},
        {"a window around the second run's event", {}, nullptr, christmas_eve + day + 59'000'000,
         christmas_eve + day + 61'000'000, {2}},
        {"a name and a time together", {}, "Level", christmas_eve + day, {}, {3}},
        {"a run that is not there", 9, nullptr, {}, {}, {}},
    };
    for (const Case& c : cases) {
        EventFilter filter;
        filter.run = c.run;
        // A null name leaves the filter's name unset, so events of any name pass.
        if (c.name != nullptr) filter.name = c.name;
        filter.since_unix_us = c.since;
        filter.until_unix_us = c.until;
        EXPECT_EQ(read_back(file_, filter).events, c.expected) << c.what;
    }
}

TEST_F(StoredEvents, AStartKeepsOnlyTheNewestEventsAndBooksARunOfItsOwn) {
    EventLogFile file(file_);
    // The result is the number of events removed: three are stored and two may stay, so one goes.
    EXPECT_EQ(file.keep_newest(2), 1) << "the oldest event beyond the newest two should go";
    EXPECT_EQ(read_back(file_).events, (std::vector<std::int64_t>{2, 3}));

    engine::Log log;
    // The fixture used runs 1 to 3, so the next is 4. This log is still open when the second one
    // opens, so the second must see the booked number before any event is appended.
    auto first = EventLog::open_file(file_, log);
    auto second = EventLog::open_file(file_, log);
    EXPECT_EQ(first->run(), 4);
    EXPECT_EQ(second->run(), 5) << "two copies of the game started together must not share a run number";
}

}  // namespace
}  // namespace platform
