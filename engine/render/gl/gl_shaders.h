#pragma once

#include <string>

namespace engine::gl_shaders {

/// Meshes, lit or unlit: the view-projection and model matrices, "_MainTex" scale and offset.
/// The mesh and particle shaders fog what they draw when "u_fog" is set (see GlFog).
/// What draws into the window is tinted by "u_tint" (see Tint), the plain UI in its vertices.
extern const std::string surface_vertex;
/// With up to four point lights worked out per pixel, for frames that have any; sampling "_MainTex"
/// only when `textured` (a material without one draws its colour).
std::string surface_fragment(bool point_lights, bool textured);
/// One triangle over the viewport on the far plane, for the sky.
extern const char* const fullscreen_vertex;
/// The sky by the way each pixel looks (u_inverse_view_projection), painted when it changes.
extern const char* const sky_fragment;
/// Draws the sky painted by sky_fragment into a viewport through u_view_to_sky, the view's
/// mapping onto the picture (SkyPicture::from_view), on the far plane.
extern const char* const sky_copy_vertex;
extern const std::string sky_copy_fragment;
/// Camera-facing particle quads, one instance per particle.
extern const std::string particle_vertex;
extern const std::string particle_fragment;
/// UI quads in window pixels: sprites and plain colours (one sample times the colour), and
/// distance-field text, each its own program.
extern const char* const ui_vertex;
extern const std::string ui_sprite_fragment;
extern const char* const ui_plain_fragment;
extern const std::string ui_text_fragment;

}  // namespace engine::gl_shaders
