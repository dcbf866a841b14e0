/*
 * Searches and prints what a log recorder collected, so tests can assert on error lines and show
 * the log when they fail. The searches skip info lines, which therefore neither satisfy nor break
 * an expectation about errors.
 */
#pragma once

#include "engine/core/log.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::testing {

/// True when one error line contains every one of the given pieces.
inline bool has_error_mentioning(const engine::LogRecorder& recorder, std::initializer_list<std::string_view> pieces) {
    for (const engine::LogLine& line : recorder.lines()) {
        if (line.level != engine::LogLevel::error) continue;
        bool all = true;
        // The pieces may stand in any order but must share one line; two errors holding one piece
        // each do not match.
        for (std::string_view piece : pieces) all = all && line.text.find(piece) != std::string::npos;
        if (all) return true;
    }
    return false;
}

inline bool has_errors(const engine::LogRecorder& recorder) {
    for (const engine::LogLine& line : recorder.lines()) {
        if (line.level == engine::LogLevel::error) return true;
    }
    return false;
}

/// The whole log, for failure messages.
inline std::string log_text(const engine::LogRecorder& recorder) {
    std::string text = "log:\n";
    for (const engine::LogLine& line : recorder.lines()) {
        text += line.level == engine::LogLevel::error ? "  [error] " : "  [info] ";
        text += line.text + "\n";
    }
    return text;
}

}  // namespace platform::testing
