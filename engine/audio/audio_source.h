#pragma once

#include <string>

#include "engine/audio/audio_journal.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;

/// How a source starts out; every field has a setter on the source too.
struct AudioSourceSettings {
    std::string clip;  ///< a name in the clip registry
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    /// Plays each time the source wakes up enabled on an active object.
    bool play_on_start = false;
    bool ignore_listener_pause = false;
    bool ignore_listener_volume = false;
    /// Heard from the listener's place with linear roll-off; otherwise flat (2D).
    bool spatial = false;
    float min_distance = 1.0f;    ///< metres: full volume up to here
    float max_distance = 500.0f;  ///< metres: silent from here on
};

/// Plays a clip from an object. A disabled source, or one on an inactive
/// object, is silent and refuses to play; disabling a playing source stops it.
/// The playing position follows real time, so a clip that does not loop ends
/// by itself after its length divided by its pitch, with or without a device.
class AudioSource : public Behaviour {
public:
    /// Pitch is kept within this range; 1 is the clip's own speed.
    static constexpr float max_pitch = 3.0f;

    explicit AudioSource(AudioSourceSettings settings = {});

    const std::string& clip() const { return settings_.clip; }
    void set_clip(std::string name);
    float volume() const { return settings_.volume; }
    /// Clamped to [0, 1].
    void set_volume(float volume);
    float pitch() const { return settings_.pitch; }
    /// Clamped to [0, max_pitch].
    void set_pitch(float pitch);
    bool loop() const { return settings_.loop; }
    void set_loop(bool loop) { settings_.loop = loop; }
    bool mute() const { return settings_.mute; }
    void set_mute(bool mute);
    bool play_on_start() const { return settings_.play_on_start; }
    void set_play_on_start(bool play) { settings_.play_on_start = play; }
    bool ignore_listener_pause() const { return settings_.ignore_listener_pause; }
    void set_ignore_listener_pause(bool ignore) { settings_.ignore_listener_pause = ignore; }
    bool ignore_listener_volume() const { return settings_.ignore_listener_volume; }
    void set_ignore_listener_volume(bool ignore) { settings_.ignore_listener_volume = ignore; }
    bool spatial() const { return settings_.spatial; }
    void set_spatial(bool spatial) { settings_.spatial = spatial; }
    float min_distance() const { return settings_.min_distance; }
    float max_distance() const { return settings_.max_distance; }
    /// Linear roll-off between the two distances (metres); max is kept above min.
    void set_distance_range(float min_distance, float max_distance);

    /// Starts the clip from its beginning (again, if it was playing). Does
    /// nothing on a disabled source or an inactive object. Asked for while a
    /// scene is still being built, it plays once the source wakes.
    void play();
    void stop();
    /// Started and not yet stopped or ended; also while the listener pause holds it.
    bool is_playing() const { return playing_; }
    /// The listener pause is holding this source: its position waits.
    bool is_held() const;
    /// Seconds into the clip at its own speed.
    double time() const { return time_; }
    /// The gain this source asks of the mix right now: 0 when stopped, held, muted or
    /// out of range. The mix may turn every source down alike (AudioSystem::mix_scale).
    float effective_gain() const;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class AudioSystem;

    AudioSystem* system() const;
    void note(AudioEventKind kind);

    AudioSourceSettings settings_;
    bool awake_ = false;            // on_enable ran with no on_disable since
    bool playing_ = false;
    bool play_requested_ = false;   // play() before the source woke
    bool restart_pending_ = false;  // the device has to start the clip from its beginning
    bool voice_live_ = false;       // the backend holds a voice for this source
    bool missing_clip_logged_ = false;
    double time_ = 0.0;
};

}  // namespace engine
