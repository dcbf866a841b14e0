/*
 * Filters the lines on their way to another sink, comparing each with the last one by level and
 * text.
 */
#include "engine/core/log_repeats.h"

#include <memory>

#include <fmt/format.h>

namespace engine {

void RepeatCollapser::operator()(const LogLine& line) {
    if (last_ && last_->level == line.level && last_->text == line.text) {
        ++repeats_;
        return;
    }
    // The ended run must be reported before last_ is overwritten, since flush reads its text from
    // there.
    flush();
    out_(line);
    last_ = line;
}

void RepeatCollapser::flush() {
    if (!last_ || repeats_ == 0) return;
    // A single repeat reads better as itself than as a count.
    out_(repeats_ == 1 ? *last_
                       : LogLine{last_->level, fmt::format("{} (repeated {} more times)", last_->text, repeats_)});
    repeats_ = 0;
}

Log::Sink collapse_repeats(Log::Sink out) {
    // std::function needs a copyable target, so its copies share one collapser, which flushes when
    // the last copy goes.
    auto collapser = std::make_shared<RepeatCollapser>(std::move(out));
    return [collapser](const LogLine& line) { (*collapser)(line); };
}

}  // namespace engine
