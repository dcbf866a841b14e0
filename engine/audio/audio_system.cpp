/*
 * Keeps the awake sources and enabled listeners and turns them into sound once a frame.
 * on_frame_begin moves sounding sources along by real time and ends or wraps them; on_render works
 * out one scale for the whole mix, then pushes each source's state to the backend.
 * restart_pending_ ties the two together: play() sets it, push() clears it once the backend has
 * the clip, and until then the position stands still. The backend reports no positions back, so
 * clips end by the engine's clock whichever output is in use.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

template <class T>
void erase_value(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::create(Engine& engine, ClipRegistry clips, AudioSettings settings) {
    std::unique_ptr<AudioBackend> backend;
    BackendKind kind = BackendKind::null;
    std::string why;
    switch (settings.output) {
        case AudioSettings::Output::device:
            backend = open_openal_device(settings.device_name, why);
            kind = BackendKind::device;
            break;
        case AudioSettings::Output::loopback:
            backend = open_openal_loopback(settings.loopback_sample_rate, why);
            kind = BackendKind::loopback;
            break;
        case AudioSettings::Output::none:
            break;
    }
    if (!backend) {
        if (settings.output != AudioSettings::Output::none) {
            engine.log().info(fmt::format("Audio: {}; the game runs silent", why));
        }
        backend = std::make_unique<NullBackend>();
        // The switch sets the kind before it is known whether the output opened, so it has to go
        // back to null here; want_clip() relies on it.
        kind = BackendKind::null;
    }
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<AudioSystem>(
        new AudioSystem(engine, std::move(clips), std::move(backend), kind, settings.wait_for_clips));
}

// The last clock reading starts at the present, so the first frame does not count the time the
// engine had already run as elapsed.
AudioSystem::AudioSystem(Engine& engine, ClipRegistry clips, std::unique_ptr<AudioBackend> backend, BackendKind kind,
                         bool wait_for_clips)
    : engine_(engine),
      clips_(std::move(clips)),
      backend_(std::move(backend)),
      backend_kind_(kind),
      wait_for_clips_(wait_for_clips),
      last_real_time_(engine.clock().real_time()) {}

// Defined here because the header only forward-declares AudioBackend, and deleting it through the
// unique_ptr needs the complete type.
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_listener_paused(bool paused) {
    if (paused == listener_paused_) return;
    // No voice is touched here: is_held() reads this flag, and the voices follow at the next
    // on_render.
    listener_paused_ = paused;
    note(AudioEventKind::listener_pause, nullptr);
}

void AudioSystem::set_listener_volume(float volume) {
    volume = clamp01(volume);
    if (volume == listener_volume_) return;
    listener_volume_ = volume;
    note(AudioEventKind::listener_volume, nullptr);
}

const AudioJournal* AudioSystem::journal() const { return backend_->journal(); }

AudioJournal* AudioSystem::journal() { return backend_->journal(); }

std::vector<float> AudioSystem::render(std::size_t frames) {
    std::vector<float> out(frames * 2);
    if (!backend_->render(out)) out.clear();
    return out;
}

void AudioSystem::on_frame_begin() {
    // The clips of the sources met so far are made in the background, from the second frame on: the first one has
    // the machine to itself.
    if (rendered_) {
        for (const std::string& name : clips_wanted_) clips_.make_soon(name);
        clips_wanted_.clear();
    }
    // Sounds run on real time: a paused game (time scale 0) still hears its clips end.
    const double now = engine_.clock().real_time();
    const double elapsed = now - last_real_time_;
    // Updated even while sources are held, so the length of a pause is not added to their
    // positions when it ends.
    last_real_time_ = now;
    for (AudioSource* source : sources_) {
        // A clip that has not reached the device yet has not started.
        if (!source->playing_ || source->restart_pending_ || source->is_held()) continue;
        const AudioClip* clip = clip_of(*source);
        const double length = clip ? clip->length_seconds() : 0.0;
        source->time_ += elapsed * source->pitch();
        if (source->time_ < length) continue;
        // A length of 0 ends the source even when it loops, since fmod by zero gives NaN.
        if (source->loop() && length > 0.0) {
            // Keeps the overshoot so a loop stays in time: at 1.9 s of a 2 s clip, a 0.05 s frame
            // at pitch 3 reaches 2.05 and wraps to 0.05.
            source->time_ = std::fmod(source->time_, length);
        } else {
            source->playing_ = false;
            source->time_ = 0.0;
            note(AudioEventKind::end, source);
        }
    }
}

void AudioSystem::on_render() {
    mix_scale_ = 1.0f;
    float loudest = 0.0f;
    // The sum has to be complete before the first push(), which multiplies by mix_scale_. Three
    // sources at 0.6 each add up to 1.8, so the scale is 0.9 / 1.8 = 0.5.
    for (const AudioSource* source : sources_) loudest += loudness(*source);
    if (loudest > mix_headroom) mix_scale_ = mix_headroom / loudest;
    for (AudioSource* source : sources_) push(*source);
    rendered_ = true;
}

void AudioSystem::want_clip(const std::string& name) {
    // Nothing is heard from the null backend: its clips are made on first use only.
    if (backend_kind_ == BackendKind::null || clips_.find_made(name) != nullptr) return;
    clips_wanted_.push_back(name);
}

float AudioSystem::loudness(const AudioSource& source) const {
    const float gain = effective_gain(source);
    if (gain <= 0.0f) return 0.0f;
    const AudioClip* clip = clip_of(source);
    if (clip == nullptr) return 0.0f;
    // The window reaches over the next frames, and past any small lag between this clock and the device's.
    constexpr double reach_seconds = 0.1;
    // The window is in clip seconds, which pass faster at a higher pitch: 0.2 s at pitch 2. Below
    // pitch 1 it stays at 0.1 s.
    return gain * clip->loudest_near(source.time(), reach_seconds * std::max(1.0f, source.pitch()), source.loop());
}

void AudioSystem::push(AudioSource& source) {
    if (!source.playing_) {
        if (source.voice_live_) backend_->release_voice(source.serial());
        source.voice_live_ = false;
        return;
    }
    VoiceState state;
    state.clip = clip_of(source);
    if (state.clip == nullptr) {
        // Its clip is still being made: it starts, from the beginning, once it is.
        if (source.voice_live_) backend_->release_voice(source.serial());
        source.voice_live_ = false;
        return;
    }
    state.restart = source.restart_pending_;
    // A source at pitch 0 stands still, exactly as one held by the pause.
    state.running = !source.is_held() && source.pitch() > 0.0f;
    state.loop = source.loop();
    state.gain = effective_gain(source) * mix_scale_;
    state.pitch = source.pitch();
    const AudioListener* heard_from = listener();
    if (source.spatial() && heard_from) {
        const Transform& ear = heard_from->transform();
        // Turns the offset from world axes into the listener's own. With the listener yawed to
        // face world +x, a source 5 m along +x comes out as (0, 0, 5), straight ahead.
        state.direction = glm::inverse(ear.rotation()) * (source.transform().position() - ear.position());
    }
    backend_->update_voice(source.serial(), state);
    // Only after update_voice(), because state.clip points at the registry's clip and the backend
    // has to take its copy first.
    if (state.restart && backend_->holds_copy_of(*state.clip)) clips_.let_go(source.clip());
    source.restart_pending_ = false;
    source.voice_live_ = true;
}

float AudioSystem::effective_gain(const AudioSource& source) const {
    if (!source.playing_ || source.mute() || source.is_held()) return 0.0f;
    float gain = source.volume();
    if (!source.ignore_listener_volume()) gain *= listener_volume_;
    const AudioListener* heard_from = listener();
    if (source.spatial() && heard_from) {
        const float distance = glm::length(source.transform().position() - heard_from->transform().position());
        const float span = source.max_distance() - source.min_distance();
        // With the default distances of 1 and 500, a source 250.5 m away gets 1 - 249.5 / 499 =
        // 0.5 of its gain.
        gain *= 1.0f - clamp01((distance - source.min_distance()) / span);
    }
    return gain;
}

const AudioClip* AudioSystem::clip_of(const AudioSource& source) const {
    return wait_for_clips_ ? clips_.find(source.clip()) : clips_.find_made(source.clip());
}

void AudioSystem::source_woke(AudioSource& source) {
    // Both on_enable() and play() call this. A second entry would move the source along twice a
    // frame and count it twice in the mix.
    if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
    sources_.push_back(&source);
    want_clip(source.clip());
}

void AudioSystem::source_slept(AudioSource& source) {
    erase_value(sources_, &source);
    // Once off the list the source is no longer visited by on_render, so its voice has to be
    // released here.
    if (source.voice_live_) backend_->release_voice(source.serial());
    source.voice_live_ = false;
}

void AudioSystem::listener_enabled(AudioListener& listener) {
    // Removed first so that a listener appears once and moves to the back, the place listener()
    // reads. When it is disabled, the one enabled before it is heard again.
    erase_value(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::listener_disabled(AudioListener& listener) { erase_value(listeners_, &listener); }

void AudioSystem::note(AudioEventKind kind, const AudioSource* source) {
    AudioJournal* record = backend_->journal();
    // Leaves before any strings are copied when the backend keeps no journal. Callers change their
    // state first, so the event shows the values after the change.
    if (record == nullptr) return;
    AudioEvent event;
    event.kind = kind;
    event.frame = engine_.clock().frame_count();
    if (source) {
        event.object = source->object().ref();
        event.object_name = source->object().name();
        event.clip = source->clip();
        event.pitch = source->pitch();
        event.volume = source->volume();
        event.mute = source->mute();
    }
    event.listener_paused = listener_paused_;
    event.listener_volume = listener_volume_;
    record->record(std::move(event));
}

}  // namespace engine
