#pragma once

// Instructions spent in a stretch of a benchmark, counted by callgrind: on a shared machine the
// clock is noisy, an instruction count is not. Run the program under
//   valgrind --tool=callgrind --collect-atstart=no PROGRAM
// and each window's count lands in a dump of its own, named after it (tools/bench-instructions.sh
// prints them). Without valgrind the window costs nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NOCTURNE_CALLGRIND 1
#endif

#include <string>

namespace bench {

/// Counts from construction to destruction.
class InstructionWindow {
public:
    explicit InstructionWindow(std::string name) : name_(std::move(name)) {
#if defined(NOCTURNE_CALLGRIND)
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    ~InstructionWindow() {
#if defined(NOCTURNE_CALLGRIND)
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_.c_str());
#endif
    }
    InstructionWindow(const InstructionWindow&) = delete;
    InstructionWindow& operator=(const InstructionWindow&) = delete;

private:
    std::string name_;
};

}  // namespace bench
