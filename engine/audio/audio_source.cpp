/*
 * Holds the state of one sound: its settings, whether it plays and how far it has got. The methods
 * change that state and note the change in the journal, while AudioSystem moves the position along
 * each frame and passes the result to the backend, so a play() reaches the device at the next
 * on_render. Setters that note a change return early when the clamped value is the same, which
 * keeps repeated calls out of the journal.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

// The shortest roll-off span, in metres, so the gain's slope stays finite.
constexpr float min_roll_off_span = 0.001f;

// Brings the starting settings into the ranges the setters keep. The maximum distance is checked
// against the corrected minimum: 5 and 2 become 5 and 5.001, so the roll-off never divides by
// zero.
AudioSourceSettings checked(AudioSourceSettings settings) {
    settings.volume = clamp01(settings.volume);
    settings.pitch = std::clamp(settings.pitch, 0.0f, AudioSource::max_pitch);
    settings.min_distance = std::max(0.0f, settings.min_distance);
    settings.max_distance = std::max(settings.max_distance, settings.min_distance + min_roll_off_span);
    return settings;
}

}  // namespace

AudioSource::AudioSource(AudioSourceSettings settings) : settings_(checked(std::move(settings))) {}

AudioSystem* AudioSource::system() const { return engine().module<AudioSystem>(); }

void AudioSource::note(AudioEventKind kind) {
    if (AudioSystem* audio = system()) audio->note(kind, this);
}

void AudioSource::set_clip(std::string name) {
    if (name == settings_.clip) return;
    // A new clip never carries on from the old one's position.
    stop();
    // Assigned after stop(), so the stop event still carries the old clip's name.
    settings_.clip = std::move(name);
    missing_clip_logged_ = false;
}

void AudioSource::set_volume(float volume) {
    volume = clamp01(volume);
    if (volume == settings_.volume) return;
    settings_.volume = volume;
    note(AudioEventKind::volume);
}

void AudioSource::set_pitch(float pitch) {
    pitch = std::clamp(pitch, 0.0f, max_pitch);
    if (pitch == settings_.pitch) return;
    settings_.pitch = pitch;
    note(AudioEventKind::pitch);
}

void AudioSource::set_mute(bool mute) {
    if (mute == settings_.mute) return;
    settings_.mute = mute;
    note(AudioEventKind::mute);
}

void AudioSource::set_distance_range(float min_distance, float max_distance) {
    settings_.min_distance = std::max(0.0f, min_distance);
    settings_.max_distance = std::max(max_distance, settings_.min_distance + min_roll_off_span);
}

void AudioSource::play() {
    if (!awake_) {
        // Still inside a scene build: the source wakes when the build closes.
        if (active_and_enabled()) play_requested_ = true;
        return;
    }
    AudioSystem* audio = system();
    const AudioClip* clip = audio ? audio->clip_of(*this) : nullptr;
    // A null clip that the registry does know is merely not made yet. The source then counts as
    // playing, and push() starts it when the clip is there.
    const bool still_making = clip == nullptr && audio != nullptr && audio->clips().contains(settings_.clip);
    if (!still_making && (clip == nullptr || clip->frames() == 0)) {
        if (!missing_clip_logged_) {
            // Logged once per clip name; set_clip() clears the flag, so repeated play() calls do
            // not flood the log.
            missing_clip_logged_ = true;
            engine().log().error(audio ? fmt::format("AudioSource on '{}' has no clip named '{}'", object().name(),
                                                     settings_.clip)
                                       : fmt::format("AudioSource on '{}' cannot play: the engine has no AudioSystem",
                                                     object().name()));
        }
        return;
    }
    // A module added after this source woke has not met it yet.
    audio->source_woke(*this);
    if (still_making) audio->want_clip(settings_.clip);
    playing_ = true;
    restart_pending_ = true;
    time_ = 0.0;
    note(AudioEventKind::play);
}

void AudioSource::stop() {
    // Also withdraws a play() that is still waiting for the source to wake.
    play_requested_ = false;
    if (!playing_) return;
    playing_ = false;
    restart_pending_ = false;
    time_ = 0.0;
    note(AudioEventKind::stop);
}

bool AudioSource::is_held() const {
    if (!playing_ || settings_.ignore_listener_pause) return false;
    const AudioSystem* audio = system();
    return audio != nullptr && audio->listener_paused();
}

float AudioSource::effective_gain() const {
    const AudioSystem* audio = system();
    return audio ? audio->effective_gain(*this) : 0.0f;
}

void AudioSource::on_enable() {
    // Set before play(), which would otherwise only store another request and return.
    awake_ = true;
    if (AudioSystem* audio = system()) audio->source_woke(*this);
    if (settings_.play_on_start || play_requested_) {
        // The request is used up by one wake-up, whereas play_on_start applies at each.
        play_requested_ = false;
        play();
    }
}

void AudioSource::on_disable() {
    stop();
    awake_ = false;
    if (AudioSystem* audio = system()) audio->source_slept(*this);
}

}  // namespace engine
