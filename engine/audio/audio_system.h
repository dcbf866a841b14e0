#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_journal.h"
#include "engine/audio/clip.h"
#include "engine/core/engine_module.h"

namespace engine {

class AudioBackend;
class AudioListener;
class AudioSource;
class Engine;

struct AudioSettings {
    enum class Output {
        device,    ///< the sound card; the null backend when none opens
        loopback,  ///< mixed on request by render(), for tests and offline tools
        none,      ///< the null backend: nothing is heard, everything is recorded
    };
    Output output = Output::device;
    /// A device by the name the system gives it; empty for the default device.
    std::string device_name;
    /// Mixing rate of the loopback output, in hertz.
    int loopback_sample_rate = 44100;
    /// A source played before its clip is made waits for the clip (the frame
    /// waits too), so everything happens on the same frames in every run: for
    /// tests and tools. Off, the frame never waits: the source counts as playing
    /// and starts sounding, from the clip's beginning, once its clip is made.
    bool wait_for_clips = true;
};

/// The engine's sound: the sources and listeners of the world, the global
/// listener state (pause, volume) and one backend that makes it heard. Add it
/// with engine.add_module<AudioSystem>(AudioSystem::create(...)).
///
/// Everything a game can observe (playing, positions, ends, gains) is worked
/// out here, the same for every backend; the backend only mirrors it.
class AudioSystem : public EngineModule {
public:
    enum class BackendKind { device, loopback, null };

    /// Falls back to the null backend, with one info line in the log, when
    /// the chosen output cannot be opened.
    static std::unique_ptr<AudioSystem> create(Engine& engine, ClipRegistry clips, AudioSettings settings = {});
    ~AudioSystem() override;

    BackendKind backend_kind() const { return backend_kind_; }
    const ClipRegistry& clips() const { return clips_; }

    /// Pausing holds every playing source except those that ignore the pause;
    /// resuming lets them go on from where they were.
    void set_listener_paused(bool paused);
    bool listener_paused() const { return listener_paused_; }
    /// Scales every source except those that ignore the listener volume; clamped to [0, 1].
    void set_listener_volume(float volume);
    float listener_volume() const { return listener_volume_; }
    /// The mix never adds up to more than this share of full scale: when the
    /// playing sources together could reach further (each one's gain times the
    /// loudest its clip gets in the coming moments), all of them are turned
    /// down alike, so nothing clips however much sounds at once.
    static constexpr float mix_headroom = 0.9f;
    /// What the mix scaled every source by in the latest frame (1 when it all fits).
    float mix_scale() const { return mix_scale_; }

    /// The listener spatial sources are heard from, or null.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

    /// What was played: kept by the null backend only, null otherwise.
    const AudioJournal* journal() const;
    AudioJournal* journal();

    /// Mixes `frames` frames of the loopback output as interleaved stereo
    /// floats; empty for other backends.
    std::vector<float> render(std::size_t frames);

    void on_frame_begin() override;
    void on_render() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    AudioSystem(Engine& engine, ClipRegistry clips, std::unique_ptr<AudioBackend> backend, BackendKind kind,
                bool wait_for_clips);

    void source_woke(AudioSource& source);
    /// Asks for the clip to be made in the background, unless it is made already.
    void want_clip(const std::string& name);
    void source_slept(AudioSource& source);
    void listener_enabled(AudioListener& listener);
    void listener_disabled(AudioListener& listener);
    void note(AudioEventKind kind, const AudioSource* source);
    float effective_gain(const AudioSource& source) const;
    /// The source's clip, or null while it is not made and the system does not wait for it.
    const AudioClip* clip_of(const AudioSource& source) const;
    /// The most this source can add to the mix in the coming moments, of full scale.
    float loudness(const AudioSource& source) const;
    void push(AudioSource& source);

    Engine& engine_;
    ClipRegistry clips_;
    std::unique_ptr<AudioBackend> backend_;
    BackendKind backend_kind_;
    bool wait_for_clips_;
    std::vector<AudioSource*> sources_;      // awake sources, in the order they woke
    std::vector<AudioListener*> listeners_;  // enabled listeners, the heard one last
    bool listener_paused_ = false;
    float listener_volume_ = 1.0f;
    float mix_scale_ = 1.0f;
    std::vector<std::string> clips_wanted_;  // for the background maker, once a frame has been drawn
    bool rendered_ = false;
    double last_real_time_ = 0.0;
};

}  // namespace engine
