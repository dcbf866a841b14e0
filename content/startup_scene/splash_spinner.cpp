#include "content/startup_scene/splash_spinner.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace content {

namespace {

/// The faintest a dot gets, so the whole ring stays in view.
constexpr float faintest = 0.15f;

}  // namespace

void SplashSpinner::on_frame_step() {
    if (dots.empty()) return;
    const auto count = static_cast<double>(dots.size());
    const double head = std::fmod(engine().clock().real_time() * turns_per_second, 1.0) * count;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        engine::Image* dot = dots[i].get();
        if (!dot) continue;
        // How many places behind the brightest dot this one is, 0 to count.
        const double behind = std::fmod(std::floor(head) - static_cast<double>(i) + count, count);
        engine::Vec4 colour = dot->colour();
        colour.a = faintest + (1.0f - faintest) * static_cast<float>(1.0 - behind / count);
        dot->set_colour(colour);
    }
}

}  // namespace content
