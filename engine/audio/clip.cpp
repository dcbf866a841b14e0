#include "engine/audio/clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace engine {

std::size_t AudioClip::frames() const {
    if (sequence.empty()) return samples.size();
    std::size_t total = 0;
    for (const Section& section : sequence) total += section.count;
    return total;
}

std::vector<AudioClip::Section> AudioClip::sections() const {
    if (!sequence.empty()) return sequence;
    return {Section{0, samples.size()}};
}

void AudioClip::measure_envelope() {
    envelope.assign((samples.size() + envelope_block - 1) / envelope_block, 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float& block = envelope[i / envelope_block];
        block = std::max(block, static_cast<float>(std::abs(static_cast<int>(samples[i]))) / 32768.0f);
    }
}

float AudioClip::loudest_near(double seconds, double ahead, bool loops) const {
    const std::size_t total = frames();
    if (total == 0 || envelope.empty()) return 0.0f;
    const auto to_frame = [&](double at) { return static_cast<long long>(std::floor(at * sample_rate)); };
    const long long from = to_frame(seconds - ahead);
    const long long to = to_frame(seconds + ahead);
    const std::vector<Section> steps = sections();
    float loudest = 0.0f;
    // Every block the window touches, found through the sequence, so the part that follows is the one that plays.
    for (long long at = from;; at = std::min(at + static_cast<long long>(envelope_block), to)) {
        long long frame = at;
        if (loops) {
            frame %= static_cast<long long>(total);
            if (frame < 0) frame += static_cast<long long>(total);
        }
        if (frame >= 0 && frame < static_cast<long long>(total)) {
            auto left = static_cast<std::size_t>(frame);
            for (const Section& step : steps) {
                if (left < step.count) {
                    loudest = std::max(loudest, envelope[(step.first + left) / envelope_block]);
                    break;
                }
                left -= step.count;
            }
        }
        if (at >= to) break;
    }
    return loudest;
}

struct ClipRegistry::Entry {
    std::string name;
    std::function<AudioClip()> make;
    std::once_flag once;
    std::atomic<bool> made{false};
    AudioClip clip;

    AudioClip& get() {
        if (!made.load(std::memory_order_acquire)) {
            std::call_once(once, [this] {
                clip = make();
                clip.name = name;
                if (clip.envelope.empty()) clip.measure_envelope();
                make = nullptr;
                made.store(true, std::memory_order_release);
            });
        }
        return clip;
    }
};

ClipRegistry::ClipRegistry() = default;
ClipRegistry::ClipRegistry(ClipRegistry&&) noexcept = default;
ClipRegistry& ClipRegistry::operator=(ClipRegistry&&) noexcept = default;

ClipRegistry::~ClipRegistry() = default;

void ClipRegistry::add(AudioClip clip) {
    const std::string name = clip.name;
    add_lazy(name, [clip = std::move(clip)]() mutable { return std::move(clip); });
    entry(name)->get();
}

void ClipRegistry::add_lazy(std::string name, std::function<AudioClip()> make) {
    auto fresh = std::make_unique<Entry>();
    fresh->name = std::move(name);
    fresh->make = std::move(make);
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->name == fresh->name; });
    if (same != entries_.end()) {
        *same = std::move(fresh);
    } else {
        entries_.push_back(std::move(fresh));
    }
}

ClipRegistry::Entry* ClipRegistry::entry(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e->name == name) return e.get();
    }
    return nullptr;
}

const AudioClip* ClipRegistry::find(std::string_view name) const {
    Entry* found = entry(name);
    return found ? &found->get() : nullptr;
}

const AudioClip* ClipRegistry::find_made(std::string_view name) const {
    const Entry* found = entry(name);
    return found && found->made.load(std::memory_order_acquire) ? &found->clip : nullptr;
}

std::vector<std::string> ClipRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->name);
    return out;
}

void ClipRegistry::make_in_background() {
    if (maker_.joinable()) return;
    std::vector<Entry*> waiting;
    for (const auto& e : entries_) {
        if (!e->made.load(std::memory_order_acquire)) waiting.push_back(e.get());
    }
    if (waiting.empty()) return;
    maker_ = std::jthread([waiting = std::move(waiting)](std::stop_token stop) {
        for (Entry* e : waiting) {
            if (stop.stop_requested()) return;
            e->get();
        }
    });
}

}  // namespace engine
