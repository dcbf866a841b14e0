/*
 * Plays keyframes on an object's local transform. Going live restarts playback through play(), the
 * renderer's list makes the animation reachable for advance(), and both place the object through
 * apply_pose(). time_ counts from the first key, whatever that key's own time is.
 */
#include "engine/render/transform_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {

TransformAnimation::TransformAnimation(std::vector<TransformKey> keys, bool looping) : looping_(looping) {
    set_keys(std::move(keys));
}

void TransformAnimation::set_keys(std::vector<TransformKey> keys) {
    // Stable, so keys with equal times keep their given order and make a jump from the first of
    // them to the last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
    time_ = std::min(time_, duration());
}

float TransformAnimation::duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

void TransformAnimation::play() {
    time_ = 0.0f;
    playing_ = !keys_.empty();
    if (playing_) apply_pose();
}

void TransformAnimation::advance(float seconds) {
    if (!playing_) return;
    time_ += std::max(seconds, 0.0f);
    const float length = duration();
    if (time_ >= length) {
        if (looping_ && length > 0.0f) {
            // Keeps the overshoot: with a length of 2, a time_ of 2.25 wraps to 0.25.
            time_ = std::fmod(time_, length);
        } else {
            // A zero length ends here even when looping, since fmod by zero gives NaN.
            time_ = length;
            playing_ = false;
        }
    }
    apply_pose();
}

void TransformAnimation::apply_pose() const {
    if (keys_.empty()) return;
    const float at = keys_.front().time + time_;
    // The first key strictly later than `at`: with keys at 1 and 3 and time_ 0.5, `at` is 1.5 and
    // t is 0.25. When no key is later, the last key's pose stands.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), at,
                                       [](float t, const TransformKey& key) { return t < key.time; });
    Vec3 position = keys_.back().position;
    Quat rotation = keys_.back().rotation;
    if (next == keys_.begin()) {
        position = keys_.front().position;
        rotation = keys_.front().rotation;
    } else if (next != keys_.end()) {
        const TransformKey& from = *(next - 1);
        const float span = next->time - from.time;
        const float t = span > 0.0f ? (at - from.time) / span : 1.0f;
        position = glm::mix(from.position, next->position, t);
        rotation = glm::slerp(from.rotation, next->rotation, t);
    }
    transform().set_local_position(position);
    transform().set_local_rotation(rotation);
}

void TransformAnimation::on_live_changed(bool live) {
    if (live) {
        play();
    } else {
        stop();
    }
}

void TransformAnimation::enter(Renderer& renderer) { renderer.animations().add(this); }
void TransformAnimation::leave(Renderer& renderer) { renderer.animations().remove(this); }

}  // namespace engine
