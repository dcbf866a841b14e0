/*
 * Works out a clip's length and its loudness near a moment, and keeps a registry of clips made on
 * first use or by a background thread. Frame positions are traced through `sequence` to the stored
 * samples and their envelope, which still answers once the samples are let go. find() and the
 * Maker thread both go through Entry::get(), where the once_flag settles which thread makes the
 * clip and `made` tells the others it can be read.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>

namespace engine {

std::size_t AudioClip::frames() const {
    if (sequence.empty()) return stored_samples();
    std::size_t total = 0;
    for (const Section& section : sequence) total += section.count;
    return total;
}

std::vector<AudioClip::Section> AudioClip::sections() const {
    if (!sequence.empty()) return sequence;
    return {Section{0, stored_samples()}};
}

void AudioClip::measure_envelope() {
    // Rounded up, so a short last block counts too: 1025 samples give two blocks, the second
    // measured from a single sample.
    envelope.assign((samples.size() + envelope_block - 1) / envelope_block, 0.0f);
    // The loudest sample of a block as an integer, scaled once: a run's first sounds measure minutes of samples.
    for (std::size_t block = 0; block < envelope.size(); ++block) {
        const std::size_t end = std::min(samples.size(), (block + 1) * envelope_block);
        int loudest = 0;
        for (std::size_t i = block * envelope_block; i < end; ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        envelope[block] = static_cast<float>(loudest) / 32768.0f;
    }
}

float AudioClip::loudest_near(double seconds, double ahead, bool loops) const {
    const std::size_t total = frames();
    if (total == 0 || envelope.empty()) return 0.0f;
    // A plain cast would round towards zero and turn half a frame before the start into frame 0;
    // floor gives -1, which a one-shot skips.
    const auto to_frame = [&](double at) { return static_cast<long long>(std::floor(at * sample_rate)); };
    const long long from = to_frame(seconds - ahead);
    const long long to = to_frame(seconds + ahead);
    // The sections as they play, without a copy: this runs for every sound every frame.
    const Section whole{0, stored_samples()};
    const std::span<const Section> steps = sequence.empty() ? std::span<const Section>(&whole, 1) : std::span(sequence);
    float loudest = 0.0f;
    // Every block the window touches, found through the sequence, so the part that follows is the one that plays.
    for (long long at = from;; at = std::min(at + static_cast<long long>(envelope_block), to)) {
        long long frame = at;
        if (loops) {
            // % keeps the sign of its left side: with 44100 frames, -100 stays -100 and the next
            // line makes it 44000.
            frame %= static_cast<long long>(total);
            if (frame < 0) frame += static_cast<long long>(total);
        }
        if (frame >= 0 && frame < static_cast<long long>(total)) {
            auto left = static_cast<std::size_t>(frame);
            // Takes off each step's count until the frame falls inside one. With steps {0, 4096},
            // {4096, 4096}, {0, 4096}, frame 9000 leaves 808 in the third, which reads envelope
            // block 0.
            for (const Section& step : steps) {
                if (left < step.count) {
                    loudest = std::max(loudest, envelope[(step.first + left) / envelope_block]);
                    break;
                }
                left -= step.count;
            }
        }
        // The last step is cut short to land on `to`: a window from 1000 to 3000 reads frames
        // 1000, 2024 and 3000.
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
        // Until the clip is made, one thread makes it and others wait in call_once. If make()
        // throws, the flag stays open and the next call tries again.
        if (!made.load(std::memory_order_acquire)) {
            std::call_once(once, [this] {
                clip = make();
                clip.name = name;
                if (clip.envelope.empty()) clip.measure_envelope();
                make = nullptr;
                // Stored last, so that a thread that loads true with acquire, as find_made() does,
                // also sees the finished clip.
                made.store(true, std::memory_order_release);
            });
        }
        return clip;
    }
};

// One thread that makes the clips asked for, in the order they were asked for.
struct ClipRegistry::Maker {
    std::mutex mutex;
    std::condition_variable_any asked;
    std::deque<Entry*> queue;
    std::vector<const Entry*> taken;  // asked for once already
    // Declared last: the mutex, condition and queue exist before run() starts, and the thread is
    // joined before they are destroyed.
    std::jthread thread{[this](std::stop_token stop) { run(stop); }};

    void ask(Entry* wanted) {
        {
            std::lock_guard lock(mutex);
            if (std::find(taken.begin(), taken.end(), wanted) != taken.end()) return;
            taken.push_back(wanted);
            queue.push_back(wanted);
        }
        asked.notify_one();
    }

    void run(std::stop_token stop) {
        for (;;) {
            Entry* next = nullptr;
            {
                std::unique_lock lock(mutex);
                // After a stop request the wait returns whether the queue still holds anything, so
                // the thread leaves only once the queue is empty, and destroying the Maker waits
                // for the clips still queued.
                if (!asked.wait(lock, stop, [this] { return !queue.empty(); })) return;
                next = queue.front();
                queue.pop_front();
            }
            // Called without the lock, so ask() does not have to wait while a clip is made.
            next->get();
        }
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
    // A replacement keeps the name's place in names() but destroys the old Entry, and pointers to
    // its clip end with it.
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

void ClipRegistry::let_go(std::string_view name) {
    Entry* held = entry(name);
    if (held == nullptr || !held->made.load(std::memory_order_acquire) || held->clip.samples.empty()) return;
    // Noted before the samples go, because stored_samples() falls back on it. The empty check
    // above keeps a second call from overwriting the count with 0.
    held->clip.unheld_samples = held->clip.samples.size();
    held->clip.samples = {};
}

void ClipRegistry::make_soon(std::string_view name) {
    Entry* wanted = entry(name);
    if (wanted == nullptr || wanted->made.load(std::memory_order_acquire)) return;
    if (!maker_) maker_ = std::make_unique<Maker>();
    maker_->ask(wanted);
}

}  // namespace engine
