#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/log.h"

namespace engine {

/// Hands lines on to another sink with each run of the same line shown once:
/// the first goes on at once; when the run ends (a different line, or the
/// collapser goes), one line more gives the count, "Button Band (repeated 239
/// more times)". A line logged every frame then cannot flood a console.
class RepeatCollapser {
public:
    explicit RepeatCollapser(Log::Sink out) : out_(std::move(out)) {}
    ~RepeatCollapser() { flush(); }
    RepeatCollapser(const RepeatCollapser&) = delete;
    RepeatCollapser& operator=(const RepeatCollapser&) = delete;

    void operator()(const LogLine& line);
    /// Writes the count of the run going on, if any.
    void flush();

private:
    Log::Sink out_;
    std::optional<LogLine> last_;
    std::size_t repeats_ = 0;
};

/// A sink that collapses repeats before `out`; the count of a run still going
/// is written when the sink goes with its log.
Log::Sink collapse_repeats(Log::Sink out);

}  // namespace engine
