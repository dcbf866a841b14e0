#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace engine {

/// Where the object is `time` seconds into the animation, relative to its parent.
struct TransformKey {
    float time = 0.0f;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Moves its object through keyframes, straight from one to the next (the
/// finish camera's glide). Enabling it, or activating its object, plays it
/// from the start; it runs on scaled game time and holds the last key at the end.
class TransformAnimation : public RenderComponent {
public:
    /// Keys in order of time; the first key's time is the start.
    explicit TransformAnimation(std::vector<TransformKey> keys = {}, bool looping = false);

    const std::vector<TransformKey>& keys() const { return keys_; }
    void set_keys(std::vector<TransformKey> keys);
    bool looping() const { return looping_; }
    void set_looping(bool looping) { looping_ = looping; }

    void play();
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    /// Seconds since the first key.
    float time() const { return time_; }
    float duration() const;

    /// Moves on by `seconds` and places the object; the renderer calls it each frame.
    void advance(float seconds);

private:
    void enter(Renderer& renderer) override;
    void leave(Renderer& renderer) override;
    void on_live_changed(bool live) override;
    void apply_pose() const;

    std::vector<TransformKey> keys_;
    bool looping_;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
