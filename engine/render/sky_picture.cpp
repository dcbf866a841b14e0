#include "engine/render/sky_picture.h"

#include <cmath>

#include "engine/render/render_frame.h"

namespace engine {

SkyPicture SkyPicture::of(const RenderSettings& settings, const CameraView& view) {
    Mat4 turn_only = view.view;
    turn_only[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const bool moon = settings.moon_radius_degrees > 0.0f && glm::length(settings.moon_direction) > 0.0f;
    SkyPicture picture;
    picture.inverse_direction_projection = glm::inverse(view.projection * turn_only);
    picture.top = settings.sky_top;
    picture.horizon = settings.sky_horizon;
    picture.stars = settings.stars;
    picture.moon_direction = moon ? glm::normalize(settings.moon_direction) : Vec3(0, 1, 0);
    picture.moon_cosine = std::cos(glm::radians(settings.moon_radius_degrees));
    picture.moon_colour = moon ? settings.moon_colour : Vec3(0.0f);
    picture.width = view.rect.width;
    picture.height = view.rect.height;
    return picture;
}

bool SkyPicture::looks_like(const SkyPicture& other) const {
    // A pixel of a 60° view 1,000 pixels wide is about 1e-3 of a unit direction, so 1e-5 of an
    // entry's size moves the sky by a hundredth of a pixel at most.
    constexpr float tolerance = 1e-5f;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const float a = inverse_direction_projection[column][row];
            const float b = other.inverse_direction_projection[column][row];
            if (std::abs(a - b) > tolerance * (1.0f + std::abs(a))) return false;
        }
    }
    return top == other.top && horizon == other.horizon && moon_direction == other.moon_direction &&
           moon_colour == other.moon_colour && stars == other.stars && moon_cosine == other.moon_cosine &&
           width == other.width && height == other.height;
}

}  // namespace engine
