#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Text;
class MeshRenderer;
}  // namespace engine

namespace content {

/// Pans the test scene's camera with the "Horizontal" and "Vertical" axes and
/// leaves the app on the back key.
class DemoCameraRig : public engine::Behaviour {
public:
    /// Metres per second at full stick.
    float pan_speed = 8.0f;
    /// How far the camera may wander from where it started, in metres.
    engine::Vec2 reach{40.0f, 4.0f};
    std::function<void()> quit;

    void on_start() override;
    void on_frame_step() override;

private:
    engine::Vec3 home_{0.0f};
};

/// Turns its object steadily about a world axis.
class DemoSpin : public engine::Behaviour {
public:
    engine::Vec3 degrees_per_second{0.0f};
    void on_frame_step() override;
};

/// Slides its renderer's texture along u, in texture widths per second.
class DemoScrollTexture : public engine::Behaviour {
public:
    float scroll_speed = 0.5f;
    void on_frame_step() override;
};

/// Shows the frame rate, refreshed twice a second.
class DemoFrameRate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    void on_frame_step() override;

private:
    double window_seconds_ = 0.0;
    int frames_ = 0;
};

}  // namespace content
