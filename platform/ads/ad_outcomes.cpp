/*
 * Decides how advert loads and shows turn out. Loads wait in a queue until update delivers a
 * simulated result, or until decide_load delivers one given by the caller. Show failures are kept
 * apart, in a queue per key that take_show_failure empties one at a time.
 */
#include "platform/ads/ad_outcomes.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* injected_failure = "Injected failure from the ad settings.";

}  // namespace

AdOutcomes::AdOutcomes(const engine::Clock& clock, engine::Random& random, const AdNetworkSettings& settings,
                       AdDecisions decisions)
    : clock_(clock), random_(random), settings_(settings), decisions_(decisions) {
    for (const auto& [key, count] : settings_.load_failures) load_failures_left_[key] = count;
    for (const auto& [key, count] : settings_.show_failures) {
        // Each counted failure becomes one queued message, so a count of 2 fails two shows of that
        // key.
        for (int i = 0; i < count; ++i) show_failures_[key].push_back(injected_failure);
    }
}

void AdOutcomes::start_load(std::string key, Deliver deliver) {
    // Due times use real time, so scaled game time does not affect them: a load started at 10.0 s
    // with a latency of 0.5 falls due at 10.5.
    waiting_.push_back(WaitingLoad{std::move(key), clock_.real_time() + settings_.load_latency_seconds,
                                   std::move(deliver)});
}

void AdOutcomes::update() {
    if (decisions_ != AdDecisions::simulated) return;
    // Loads started while delivering wait for the next frame; the latency is the same for all, so the
    // oldest are due first.
    const std::size_t count = waiting_.size();
    // The empty test is needed besides the count because a delivery may call decide_load and
    // shrink the queue.
    for (std::size_t i = 0; i < count && !waiting_.empty(); ++i) {
        if (waiting_.front().due_real_time > clock_.real_time()) break;
        WaitingLoad load = std::move(waiting_.front());
        // Removed before delivery, so the callback can start or decide other loads without
        // disturbing this one.
        waiting_.pop_front();
        load.deliver(simulate(load.key));
    }
}

LoadOutcome AdOutcomes::simulate(std::string_view key) {
    const auto failures = load_failures_left_.find(key);
    if (failures != load_failures_left_.end() && failures->second > 0) {
        --failures->second;
        return LoadOutcome::no_fill(injected_failure);
    }
    if (random_.value() < static_cast<float>(settings_.fill_rate)) return LoadOutcome::fill();
    return LoadOutcome::no_fill();
}

// Settles the oldest waiting load for the key at once, whatever its due time, and returns false if
// there is none.
bool AdOutcomes::decide_load(std::string_view key, const LoadOutcome& outcome) {
    const auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const WaitingLoad& load) { return load.key == key; });
    if (it == waiting_.end()) return false;
    // Moved out first because erase destroys the entry that holds it.
    Deliver deliver = std::move(it->deliver);
    waiting_.erase(it);
    deliver(outcome);
    return true;
}

std::size_t AdOutcomes::waiting_loads(std::string_view key) const {
    return static_cast<std::size_t>(
        std::count_if(waiting_.begin(), waiting_.end(), [&](const WaitingLoad& load) { return load.key == key; }));
}

// Joins the end of the key's queue, behind failures that came from the settings.
void AdOutcomes::fail_next_show(std::string key, std::string message) {
    show_failures_[std::move(key)].push_back(std::move(message));
}

// Hands out the oldest failure once; on false the caller's message is left untouched.
bool AdOutcomes::take_show_failure(std::string_view key, std::string& message) {
    const auto it = show_failures_.find(key);
    if (it == show_failures_.end() || it->second.empty()) return false;
    message = std::move(it->second.front());
    it->second.pop_front();
    return true;
}

}  // namespace platform
