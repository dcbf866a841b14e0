#include "engine/render/gl/gl_shaders.h"

namespace engine::gl_shaders {

namespace {

// Pasted into the mesh and particle vertex shaders. The depth along the camera's view is affine in
// the position, so one value interpolated across a triangle is what each pixel would work out from
// its own position, at a third of the varyings.
constexpr const char* fog_depth_function = R"(
uniform vec3 u_fog_eye;
uniform vec3 u_fog_forward;
float fog_depth(vec3 world) { return dot(world - u_fog_eye, u_fog_forward); }
)";

// Pasted into the mesh and particle fragment shaders, after their own uniforms.
constexpr const char* fog_functions = R"(
// Depth fog, worked out where each pixel is drawn: towards the fog colour by
// 1 - e^(-density * (depth - start)).
uniform int u_fog;
uniform vec4 u_fog_colour;
uniform float u_fog_start;
uniform float u_fog_density;
float fog_amount(float depth) {
    if (u_fog == 0) return 0.0;
    return (1.0 - exp(-u_fog_density * max(depth - u_fog_start, 0.0))) * u_fog_colour.a;
}
)";

}  // namespace

// Pasted into the fragment shaders of sprites, text, the sky's copy and particles: the veils drawn
// later laid on a colour of 0..1 (as the window would store it) at once, see veil_fold.h. A colour
// blended over what is there is tinted as that is; light added is only dimmed. One program either
// way: a second, tinted one would be compiled and kept beside it whenever a veil is up.
constexpr const char* tint_functions = R"(
uniform vec4 u_tint;
vec3 tinted(vec3 c) { return c * u_tint.a + u_tint.rgb; }
vec3 tinted_light(vec3 c) { return c * u_tint.a; }
)";

// x^32 by squaring: pow() is a logarithm and an exponential per pixel on a software rasteriser.
constexpr const char* shininess_function = R"(
float shininess(float x) {
    x *= x; x *= x; x *= x; x *= x;
    return x * x;
}
)";

// The ambient and the sun are worked out at the vertices: the sun is one direction, so on flat
// faces that is what each pixel would get. Point lights fade within metres, so they stay per pixel.
const std::string surface_vertex = std::string(R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec4 u_uv_transform;  // scale in xy, offset in zw
uniform int u_lit;
uniform vec3 u_camera_position;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform int u_has_sun;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_colour;
// The veils' tint (see veil_fold.h): its keep scales the light here, and the emission, fog and point
// lights come tinted, so the pixels pay nothing for it. Light past white is dimmed before the
// window would clamp it: a highlight under a veil stays a little brighter than the veil alone.
uniform vec4 u_tint;
// The lamps' variant alone reads the position and the normal; the other drops them unread.
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_light;
// The sun's highlight as a share of u_sun_shine: one varying where its colour would take three.
out float v_glint;
out float v_fog_depth;
)") + shininess_function + fog_depth_function + R"(
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_fog_depth = fog_depth(v_world);
    v_light = vec3(1.0);
    v_glint = 0.0;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        v_light = mix(u_ambient_ground, u_ambient_sky, 0.5 + 0.5 * n.y);
        if (u_has_sun != 0) {
            vec3 to_sun = -u_sun_direction;
            vec3 to_eye = normalize(u_camera_position - v_world);
            v_light += u_sun_colour * max(dot(n, to_sun), 0.0);
            v_glint = shininess(max(dot(n, normalize(to_sun + to_eye)), 0.0));
        }
    }
    v_light *= u_tint.a;
    gl_Position = u_view_projection * world;
}
)";

namespace {

// One text for all four: a frame without point lights takes a program without their loop, which a
// software rasteriser would otherwise run under a mask for every pixel (half the cost of a ride), and
// a material without a picture one without the texture sample, which it would otherwise take for
// every pixel, of a single white texel.
const std::string surface_fragment_body = std::string(R"(
in vec2 v_uv;
in vec3 v_light;
in float v_glint;
in float v_fog_depth;
uniform sampler2D u_texture;
uniform vec4 u_colour;
uniform vec3 u_emission;
// The sun's colour a full highlight adds, tinted.
uniform vec3 u_sun_shine;
#ifdef POINT_LIGHTS
in vec3 v_world;
in vec3 v_normal;
uniform int u_lit;
uniform vec3 u_camera_position;
uniform int u_point_count;
uniform vec3 u_point_position[4];
uniform vec3 u_point_colour[4];
uniform float u_point_range[4];
#endif
out vec4 out_colour;
)") + fog_functions + shininess_function + R"(
void main() {
    vec4 base = u_colour;
#ifdef TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    vec3 light = v_light;
    vec3 shine = u_sun_shine * v_glint;
#ifdef POINT_LIGHTS
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 to_eye = normalize(u_camera_position - v_world);
        for (int i = 0; i < u_point_count; ++i) {
            vec3 to_lamp = u_point_position[i] - v_world;
            float distance = length(to_lamp);
            float fade = clamp(1.0 - distance / u_point_range[i], 0.0, 1.0);
            vec3 direction = to_lamp / max(distance, 1e-4);
            light += u_point_colour[i] * max(dot(n, direction), 0.0) * fade * fade;
            shine += u_point_colour[i] * shininess(max(dot(n, normalize(direction + to_eye)), 0.0)) * fade * fade * 0.25;
        }
    }
#endif
    vec3 colour = base.rgb * light + shine;
    out_colour = vec4(mix(colour + u_emission, u_fog_colour.rgb, fog_amount(v_fog_depth)), base.a);
}
)";

}  // namespace

std::string surface_fragment(bool point_lights, bool textured) {
    std::string source = "#version 330 core\n";
    if (point_lights) source += "#define POINT_LIGHTS\n";
    if (textured) source += "#define TEXTURED\n";
    source += surface_fragment_body;
    return source;
}

const char* const fullscreen_vertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    // One triangle that covers the whole viewport, on the far plane.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

const char* const sky_fragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform float u_stars;
uniform vec3 u_moon_direction;
uniform float u_moon_cosine;
uniform vec3 u_moon_colour;
out vec4 out_colour;
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
void main() {
    vec4 near_point = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 direction = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
    float height = direction.y;
    vec3 colour = mix(u_sky_horizon, u_sky_top, smoothstep(-0.05, 0.7, height));
    // Stars sit in cells of the sky's longitude and latitude, about 0.25° each.
    vec2 sky_position = vec2(atan(direction.z, direction.x), asin(clamp(height, -1.0, 1.0))) * 230.0;
    vec2 cell = floor(sky_position);
    float chance = hash(cell);
    if (chance > 0.985) {
        vec2 centre = cell + 0.5 + 0.35 * (vec2(hash(cell + 7.1), hash(cell + 3.7)) - 0.5);
        float glow = smoothstep(0.55, 0.0, length(sky_position - centre));
        float brightness = (chance - 0.985) / 0.015;
        colour += vec3(0.85, 0.9, 1.0) * glow * brightness * u_stars * smoothstep(0.0, 0.25, height);
    }
    float facing = dot(direction, u_moon_direction);
    float disc = smoothstep(u_moon_cosine - 0.00004, u_moon_cosine + 0.00004, facing);
    float halo = pow(max(facing, 0.0), 400.0) * 0.35;
    colour = mix(colour, u_moon_colour, disc) + u_moon_colour * halo * (1.0 - disc);
    out_colour = vec4(colour, 1.0);
}
)";

const char* const sky_copy_vertex = R"(#version 330 core
uniform mat4 u_view_to_sky;
out vec3 v_sky;  // the sky picture's clip x, y and w: linear across the screen
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    v_sky = (u_view_to_sky * vec4(ndc, 1.0, 1.0)).xyw;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const std::string sky_copy_fragment = std::string(R"(#version 330 core
in vec3 v_sky;
uniform sampler2D u_sky;
out vec4 out_colour;
)") + tint_functions + R"(
void main() {
    out_colour = vec4(tinted(texture(u_sky, v_sky.xy / v_sky.z * 0.5 + 0.5).rgb), 1.0);
}
)";

const std::string particle_vertex = std::string(R"(#version 330 core
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centre_size;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_corner;
out vec4 v_colour;
out float v_fog_depth;
)") + fog_depth_function + R"(
void main() {
    v_fog_depth = fog_depth(a_centre_size.xyz);
    vec4 centre = u_view * vec4(a_centre_size.xyz, 1.0);
    centre.xy += a_corner * (0.5 * a_centre_size.w);
    v_corner = a_corner;
    v_colour = a_colour;
    gl_Position = u_projection * centre;
}
)";

const std::string particle_fragment = std::string(R"(#version 330 core
in vec2 v_corner;
in vec4 v_colour;
in float v_fog_depth;
uniform int u_additive;
out vec4 out_colour;
)") + fog_functions + tint_functions + R"(
void main() {
    float fall = clamp(1.0 - dot(v_corner, v_corner), 0.0, 1.0);
    // Fog takes a blended particle towards its colour and an additive one's light away.
    float fog = fog_amount(v_fog_depth);
    vec3 colour = u_additive != 0 ? tinted_light(clamp(v_colour.rgb * (1.0 - fog), 0.0, 1.0))
                                  : tinted(clamp(mix(v_colour.rgb, u_fog_colour.rgb, fog), 0.0, 1.0));
    out_colour = vec4(colour, v_colour.a * fall * fall);
}
)";

const char* const ui_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in float a_depth;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0, a_depth, 1.0);
}
)";

const std::string ui_sprite_fragment = std::string(R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 out_colour;
)") + tint_functions + R"(
void main() {
    vec4 colour = v_colour * texture(u_texture, v_uv);
    out_colour = vec4(tinted(colour.rgb), colour.a);
}
)";

// Plain colour comes tinted in its vertices.
const char* const ui_plain_fragment = R"(#version 330 core
in vec4 v_colour;
out vec4 out_colour;
void main() {
    out_colour = v_colour;
}
)";

const std::string ui_text_fragment = std::string(R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 out_colour;
)") + tint_functions + R"(
void main() {
    // Distance to the letter's edge: 0.5 on it. A dark rim a little outside
    // keeps light text readable over the bright parts of the scene.
    float distance = texture(u_texture, v_uv).r;
    float width = max(fwidth(distance), 1e-3);
    float fill = smoothstep(0.5 - width, 0.5 + width, distance);
    float rim = smoothstep(0.38 - width, 0.38 + width, distance) * 0.55;
    float alpha = max(fill, rim);
    vec3 colour = mix(vec3(0.0), v_colour.rgb, fill / max(alpha, 1e-3));
    out_colour = vec4(tinted(colour), alpha * v_colour.a);
}
)";

}  // namespace engine::gl_shaders
