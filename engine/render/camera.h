#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/render_component.h"

namespace engine {

enum class CameraClear {
    /// The night sky of the render settings.
    sky,
    solid_colour,
    /// Keeps what earlier cameras drew and draws on top (UI and overlay cameras).
    depth_only,
    nothing,
};

/// A part of the window, as fractions of its width and height from the bottom left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

/// Sees the world from its object: it looks along the object's +z with +x to
/// the right and +y up (a left-handed view, so the side camera at negative z
/// sees the bike ride to the right). Live cameras draw in order of depth().
class Camera : public RenderComponent {
public:
    /// Vertical, in degrees.
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees) { field_of_view_ = degrees; }
    /// Metres from the camera.
    float near_clip() const { return near_clip_; }
    float far_clip() const { return far_clip_; }
    void set_clip_planes(float near_metres, float far_metres);

    CameraClear clear() const { return clear_; }
    void set_clear(CameraClear clear) { clear_ = clear; }
    Vec4 background_colour() const { return background_colour_; }
    void set_background_colour(const Vec4& colour) { background_colour_ = colour; }

    /// Lower depths draw first.
    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }
    const ViewportRect& viewport() const { return viewport_; }
    void set_viewport(const ViewportRect& rect) { viewport_ = rect; }
    /// One bit per object layer; objects on cleared bits are not drawn.
    std::uint32_t culling_mask() const { return culling_mask_; }
    void set_culling_mask(std::uint32_t mask) { culling_mask_ = mask; }
    bool sees_layer(int layer) const;

    /// Lets the camera's full-screen pass read the depth of what it drew.
    bool depth_texture() const { return depth_texture_; }
    void set_depth_texture(bool on) { depth_texture_ = on; }
    /// A full-screen pass through this material right after the camera has
    /// drawn (the fog); null for none.
    const MaterialHandle& image_effect() const { return image_effect_; }
    void set_image_effect(MaterialHandle material) { image_effect_ = std::move(material); }

    /// World to camera space: camera space has x right, y up and z forward.
    Mat4 view_matrix() const;
    /// Camera space to clip space, depth −1 at the near plane and 1 at the far one.
    Mat4 projection_matrix(float aspect) const;
    /// x and y as fractions of the viewport from its bottom left, z in metres in front of the camera.
    Vec3 world_to_viewport_point(const Vec3& world_point, float aspect) const;

private:
    void enter(Renderer& renderer) override;
    void leave(Renderer& renderer) override;

    float field_of_view_ = 60.0f;
    float near_clip_ = 0.3f;
    float far_clip_ = 1000.0f;
    CameraClear clear_ = CameraClear::sky;
    Vec4 background_colour_{0.0f, 0.0f, 0.0f, 1.0f};
    float depth_ = 0.0f;
    ViewportRect viewport_;
    std::uint32_t culling_mask_ = 0xffffffffu;
    bool depth_texture_ = false;
    MaterialHandle image_effect_;
};

}  // namespace engine
