#include "engine/audio/openal_backend.h"

#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

namespace {

// OpenAL Soft writes warnings to standard error by default; a game without a
// sound card is a normal case, not worth them. A level the user set wins.
void quiet_openal_log() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render_samples)
        : device_(device), context_(context), render_samples_(render_samples) {}

    ~OpenAlBackend() override {
        make_current();
        for (auto& [id, voice] : voices_) spare_sources_.push_back(voice.source);
        if (!spare_sources_.empty()) alDeleteSources(static_cast<ALsizei>(spare_sources_.size()), spare_sources_.data());
        for (auto& [stretch, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void start() {
        make_current();
        // Gains come worked out from the audio system; OpenAL only pans.
        alDistanceModel(AL_NONE);
    }

    void update_voice(std::uint64_t id, const VoiceState& state) override {
        if (state.clip == nullptr) return;
        make_current();
        auto found = voices_.find(id);
        if (found == voices_.end()) {
            const ALuint source = take_source();
            if (source == 0) return;  // every device source is busy: this one stays silent
            found = voices_.emplace(id, Voice{source, nullptr}).first;
        }
        Voice& voice = found->second;
        const ALuint source = voice.source;
        if (state.restart || voice.clip != state.clip) {
            const std::vector<ALuint>& queue = buffers_of(*state.clip);
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            // A piece in parts plays its parts' buffers in turn; looping goes round the whole queue.
            alSourceQueueBuffers(source, static_cast<ALsizei>(queue.size()), queue.data());
            alSourceRewind(source);
            voice.clip = state.clip;
        }
        alSourcef(source, AL_GAIN, state.gain);
        if (state.pitch > 0.0f) alSourcef(source, AL_PITCH, state.pitch);
        alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
        // Our axes are left-handed (+z ahead); OpenAL's listener looks down -z.
        alSource3f(source, AL_POSITION, state.direction.x, state.direction.y, -state.direction.z);

        ALint playback = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &playback);
        if (state.running) {
            // A clip the device already finished stays finished: the audio system ends it on its own clock.
            if (playback == AL_INITIAL || playback == AL_PAUSED) alSourcePlay(source);
        } else if (playback == AL_PLAYING) {
            alSourcePause(source);
        }
    }

    void release_voice(std::uint64_t id) override {
        auto found = voices_.find(id);
        if (found == voices_.end()) return;
        make_current();
        const ALuint source = found->second.source;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        spare_sources_.push_back(source);
        voices_.erase(found);
    }

    // OpenAL copies a buffer's samples when it is filled.
    bool holds_copy_of(const AudioClip& clip) const override { return queues_.contains(&clip); }

    bool render(std::span<float> out) override {
        if (render_samples_ == nullptr) return false;
        make_current();
        render_samples_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
        return true;
    }

private:
    struct Voice {
        ALuint source;
        const AudioClip* clip;
    };

    // A clip goes to the device the first time it plays: one buffer per stretch
    // of its samples, shared by every step of its sequence that plays that stretch.
    // A clip of silence holds no samples: its stretches go as zeros.
    const std::vector<ALuint>& buffers_of(const AudioClip& clip) {
        auto found = queues_.find(&clip);
        if (found != queues_.end()) return found->second;
        std::vector<ALuint> queue;
        for (const AudioClip::Section& section : clip.sections()) {
            ALuint& buffer = buffers_[{&clip, section.first}];
            if (buffer == 0) {
                alGenBuffers(1, &buffer);
                const std::vector<std::int16_t> silence(clip.samples.empty() ? section.count : 0);
                const std::int16_t* from = clip.samples.empty() ? silence.data() : clip.samples.data() + section.first;
                alBufferData(buffer, AL_FORMAT_MONO16, from, static_cast<ALsizei>(section.count * sizeof(std::int16_t)),
                             clip.sample_rate);
            }
            queue.push_back(buffer);
        }
        return queues_.emplace(&clip, std::move(queue)).first->second;
    }

    // One process may hold several devices (tests do): each call makes its own context current.
    void make_current() const { alcMakeContextCurrent(context_); }

    ALuint take_source() {
        if (!spare_sources_.empty()) {
            const ALuint source = spare_sources_.back();
            spare_sources_.pop_back();
            return source;
        }
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Positions are given relative to the listener, who stays at OpenAL's origin.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        return source;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_samples_;  // loopback devices only
    std::map<std::pair<const AudioClip*, std::size_t>, ALuint> buffers_;  // by clip and first sample
    std::unordered_map<const AudioClip*, std::vector<ALuint>> queues_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<ALuint> spare_sources_;
};

// Every context asks for no auxiliary sends: the game uses no effects, and OpenAL Soft makes room for
// each send in every one of the 256 voices it sets up with the context (0.7 MB for its default two).
std::vector<ALCint> with_no_sends(std::span<const ALCint> attributes) {
    std::vector<ALCint> list(attributes.begin(), attributes.end());
    list.insert(list.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
    return list;
}

std::unique_ptr<AudioBackend> finish_opening(ALCdevice* device, std::span<const ALCint> attributes,
                                             LPALCRENDERSAMPLESSOFT render_samples, std::string& why) {
    const std::vector<ALCint> list = with_no_sends(attributes);
    ALCcontext* context = alcCreateContext(device, list.data());
    if (context == nullptr) {
        why = "the sound device would not take a context";
        alcCloseDevice(device);
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>(device, context, render_samples);
    backend->start();
    return backend;
}

}  // namespace

std::unique_ptr<AudioBackend> open_openal_device(const std::string& device_name, std::string& why) {
    quiet_openal_log();
    ALCdevice* device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (device == nullptr) {
        why = device_name.empty() ? "no sound device" : "no sound device named '" + device_name + "'";
        return nullptr;
    }
    return finish_opening(device, {}, nullptr, why);
}

std::unique_ptr<AudioBackend> open_openal_loopback(int sample_rate, std::string& why) {
    quiet_openal_log();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        why = "OpenAL has no loopback device";
        return nullptr;
    }
    auto open_loopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto format_supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render_samples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open_loopback ? open_loopback(nullptr) : nullptr;
    if (device == nullptr || render_samples == nullptr || format_supported == nullptr) {
        if (device) alcCloseDevice(device);
        why = "OpenAL's loopback device did not open";
        return nullptr;
    }
    if (format_supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        why = "OpenAL's loopback device cannot mix stereo floats at " + std::to_string(sample_rate) + " Hz";
        return nullptr;
    }
    // Plain stereo panning whatever the user's configuration says, so tests hear the same mix everywhere,
    // and no output limiter: what the tests hear is the audio system's own mix.
    const ALCint attributes[] = {ALC_FREQUENCY,       sample_rate,   ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT,            ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
    return finish_opening(device, attributes, render_samples, why);
}

}  // namespace engine
