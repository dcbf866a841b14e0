/*
 * Turns each info or error call into one LogLine and hands it to the sinks in turn, before the
 * call returns.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::info(std::string_view text) { write(LogLevel::info, text); }

void Log::error(std::string_view text) { write(LogLevel::error, text); }

void Log::write(LogLevel level, std::string_view text) {
    // Leaves before the text is copied, so logging with no sinks builds no string.
    if (sinks_.empty()) return;
    const LogLine line{level, std::string(text)};
    for (const Sink& sink : sinks_) sink(line);
}

void Log::add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }

void Log::clear_sinks() { sinks_.clear(); }

Log::Sink Log::stderr_sink() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", line.level == LogLevel::info ? "info" : "error", line.text.c_str());
    };
}

LogRecorder::LogRecorder(Log& log) {
    // The sink holds this recorder's address, so the recorder must stay alive for as long as the
    // log keeps that sink.
    log.add_sink([this](const LogLine& line) { lines_.push_back(line); });
}

bool LogRecorder::contains(std::string_view text) const { return count(text) > 0; }

std::size_t LogRecorder::count(std::string_view text) const {
    std::size_t n = 0;
    for (const LogLine& line : lines_) {
        if (line.text == text) ++n;
    }
    return n;
}

}  // namespace engine
