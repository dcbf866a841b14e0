#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "platform/ads/ad_settings.h"

namespace platform {

/// Who decides what a load or a show brings.
enum class AdDecisions {
    /// The settings: latency, fill rate (drawn from the engine's random numbers), injected failures.
    simulated,
    /// A test: each load waits until the test decides it; shows fail only when the test says so.
    scripted,
};

/// The result of one load.
struct LoadOutcome {
    bool filled = true;
    /// The response text of a filled load, or the error message of a failed one.
    std::string text;

    static LoadOutcome fill(std::string response = "test response") { return {true, std::move(response)}; }
    static LoadOutcome no_fill(std::string error = "No fill.") { return {false, std::move(error)}; }
};

/// Decides the loads and shows of one network. Loads and shows are keyed by
/// format name (primary) or placement (secondary). Main thread only.
class AdOutcomes {
public:
    using Deliver = std::function<void(const LoadOutcome&)>;

    AdOutcomes(const engine::Clock& clock, engine::Random& random, const AdNetworkSettings& settings,
               AdDecisions decisions);

    AdDecisions decisions() const { return decisions_; }

    /// A load starts; `deliver` gets its outcome later (simulated: from update(),
    /// once the latency has passed; scripted: from decide_load()).
    void start_load(std::string key, Deliver deliver);
    /// Simulated: delivers every load whose latency has passed, oldest first.
    void update();
    /// Scripted: decides the oldest waiting load of this key. False when none waits.
    bool decide_load(std::string_view key, const LoadOutcome& outcome);
    std::size_t waiting_loads(std::string_view key) const;

    /// The next show of this key fails with this message.
    void fail_next_show(std::string key, std::string message);
    /// Whether this show fails, and why; consumes one queued failure.
    bool take_show_failure(std::string_view key, std::string& message);

private:
    struct WaitingLoad {
        std::string key;
        double due_real_time;
        Deliver deliver;
    };

    LoadOutcome simulate(std::string_view key);

    const engine::Clock& clock_;
    engine::Random& random_;
    AdNetworkSettings settings_;
    AdDecisions decisions_;
    std::deque<WaitingLoad> waiting_;
    std::map<std::string, int, std::less<>> load_failures_left_;
    std::map<std::string, std::deque<std::string>, std::less<>> show_failures_;
};

}  // namespace platform
