// The desktop log's sink: a run of the same line shows once, then its count.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/log_repeats.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;

// The name becomes the test's name and its printed form. Entries in the shown list carry the level
// as a prefix, so a case can tell two levels apart.
struct RepeatCase {
    const char* name;
    std::vector<LogLine> logged;
    std::vector<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

LogLine info_line(const char* text) { return {LogLevel::info, text}; }
LogLine error_line(const char* text) { return {LogLevel::error, text}; }

// Runs the lines through a real log and returns what passed the collapsing sink. The result vector
// is declared outside the inner block because the log's destruction may still write a count into
// it, so it can be returned only after that block.
std::vector<std::string> shown_lines(const std::vector<LogLine>& logged) {
    std::vector<std::string> shown;
    {
        Log log;
        log.add_sink(collapse_repeats([&shown](const LogLine& line) {
            shown.push_back((line.level == LogLevel::info ? "info: " : "error: ") + line.text);
        }));
        for (const LogLine& line : logged) log.write(line.level, line.text);
    }  // the log goes, and the run going on is counted
    return shown;
}

class LogRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(LogRepeats, ShowsEachRunOnceThenItsCount) {
    EXPECT_THAT(shown_lines(GetParam().logged), ElementsAreArray(GetParam().shown));
}

// The count leaves out the line already shown: three equal lines give one line and "repeated 2
// more times", four give 3. A single repeat is printed again as it is, so a count starts at 2.
// Text and level must both match for a run to go on.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogRepeats,
    ::testing::Values(
        RepeatCase{"DifferentLinesAllShow", {info_line("a"), info_line("b"), info_line("a")}, {"info: a", "info: b", "info: a"}},
        RepeatCase{"ARunEndedByAnotherLine",
                   {info_line("Button Band"), info_line("Button Band"), info_line("Button Band"), info_line("Timer Stop")},
                   {"info: Button Band", "info: Button Band (repeated 2 more times)", "info: Timer Stop"}},
        RepeatCase{"ARunStillGoingIsCountedWhenTheLogGoes",
                   {info_line("Button Band"), info_line("Button Band"), info_line("Button Band"), info_line("Button Band")},
                   {"info: Button Band", "info: Button Band (repeated 3 more times)"}},
        RepeatCase{"OneRepeatShowsAsItself", {info_line("a"), info_line("a"), info_line("b")}, {"info: a", "info: a", "info: b"}},
        RepeatCase{"TheSameTextAtAnotherLevelIsAnotherLine",
                   {info_line("Ad failed"), error_line("Ad failed"), error_line("Ad failed"), error_line("Ad failed")},
                   {"info: Ad failed", "error: Ad failed", "error: Ad failed (repeated 2 more times)"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine
