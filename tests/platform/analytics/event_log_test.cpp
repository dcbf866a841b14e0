#include "platform/analytics/event_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/event_log_file.h"
#include "tests/platform/log_lines.h"
#include "tests/platform/temp_directory.h"

namespace platform {
namespace {

using testing::has_error_mentioning;
using testing::log_text;

TEST(EventLog, ALongRunKeepsItsLatestEventsInBoundedMemory) {
    engine::Log log;
    auto events = EventLog::in_memory(log);
    const std::size_t sent = 10 * EventLog::recent_events + 3;
    for (std::size_t i = 1; i <= sent; ++i) events->append(AnalyticsEventKind::custom, "Tick", {}, static_cast<double>(i));
    const std::vector<AnalyticsEvent>& kept = events->this_run();
    EXPECT_GE(kept.size(), EventLog::recent_events);
    EXPECT_LE(kept.size(), 2 * EventLog::recent_events) << "the in-memory list must not grow with the run";
    EXPECT_EQ(kept.back().sequence, static_cast<std::int64_t>(sent)) << "the latest event is kept, numbered on";
    EXPECT_EQ(kept.front().sequence + static_cast<std::int64_t>(kept.size()) - 1, kept.back().sequence)
        << "the kept events are the latest ones, without gaps";
}

TEST(EventLog, KeepsEventsInOrderWithTimesAcrossRuns) {
    testing::TempDirectory folder;
    const auto file = folder.path() / "nested" / event_log_file_name;
    engine::Log log;
    {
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

}  // namespace
}  // namespace platform
