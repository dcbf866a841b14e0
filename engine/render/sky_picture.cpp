#include "engine/render/sky_picture.h"

#include <cmath>

#include "engine/render/render_frame.h"

namespace engine {

namespace {

/// The view without where it stands: the sky is infinitely far away.
Mat4 turn_only(const Mat4& view) {
    Mat4 turn = view;
    turn[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return turn;
}

int with_margins(int size, float share) { return size + 2 * static_cast<int>(std::ceil(static_cast<float>(size) * share)); }

bool nearly_equal(const Mat4& a, const Mat4& b) {
    // A pixel of a 60° view 1,000 pixels wide is about 1e-3 of a unit direction, so 1e-5 of an
    // entry's size is a hundredth of a pixel at most.
    constexpr float tolerance = 1e-5f;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::abs(a[column][row] - b[column][row]) > tolerance * (1.0f + std::abs(a[column][row]))) return false;
        }
    }
    return true;
}

}  // namespace

SkyPicture SkyPicture::of(const RenderSettings& settings, const CameraView& view) {
    const bool moon = settings.moon_radius_degrees > 0.0f && glm::length(settings.moon_direction) > 0.0f;
    SkyPicture picture;
    picture.width = with_margins(view.rect.width, side_margin);
    picture.height = with_margins(view.rect.height, top_margin);
    // The view's screen spans the middle of the picture, its pixels one for one on the picture's.
    const Vec3 widen(static_cast<float>(view.rect.width) / static_cast<float>(picture.width),
                     static_cast<float>(view.rect.height) / static_cast<float>(picture.height), 1.0f);
    picture.lens = glm::scale(Mat4(1.0f), widen) * view.projection;
    picture.direction_projection = picture.lens * turn_only(view.view);
    picture.top = settings.sky_top;
    picture.horizon = settings.sky_horizon;
    picture.stars = settings.stars;
    picture.moon_direction = moon ? glm::normalize(settings.moon_direction) : Vec3(0, 1, 0);
    picture.moon_cosine = std::cos(glm::radians(settings.moon_radius_degrees));
    picture.moon_colour = moon ? settings.moon_colour : Vec3(0.0f);
    return picture;
}

Mat4 SkyPicture::from_view(const CameraView& view) const {
    return direction_projection * glm::inverse(view.projection * turn_only(view.view));
}

bool SkyPicture::serves(const SkyPicture& wanted, const CameraView& view) const {
    const bool same_sky = top == wanted.top && horizon == wanted.horizon && moon_direction == wanted.moon_direction &&
                          moon_colour == wanted.moon_colour && stars == wanted.stars &&
                          moon_cosine == wanted.moon_cosine && width == wanted.width && height == wanted.height;
    if (!same_sky || !nearly_equal(lens, wanted.lens)) return false;
    // The picture serves while the view's four corners fall on it, in front of its lens.
    const Mat4 to_picture = from_view(view);
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            const Vec4 corner = to_picture * Vec4(x, y, 1.0f, 1.0f);
            if (corner.w <= 0.0f || std::abs(corner.x) > corner.w || std::abs(corner.y) > corner.w) return false;
        }
    }
    return true;
}

}  // namespace engine
