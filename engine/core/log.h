#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Plain-text diagnostic lines. Every line goes to each sink in the order the
/// sinks were added; with no sink a line goes nowhere.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    void add_sink(Sink sink);
    void clear_sinks();

    /// A sink that prints "[info] ..." and "[error] ..." lines to standard error.
    static Sink stderr_sink();

private:
    std::vector<Sink> sinks_;
};

/// Keeps every line it sees, for tests and tools that read the log back.
class LogRecorder {
public:
    explicit LogRecorder(Log& log);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
