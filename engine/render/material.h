#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind {
    /// Colour × "_MainTex", lit by the scene's lights and ambient, plus "_EmissionColor".
    lit,
    /// Colour × "_MainTex" as it is: sky props, glowing signs.
    unlit,
    /// A camera's full-screen pass: blends pixels towards "_FogColor" by their
    /// depth, from "_FogStart" metres on at "_FogDensity" per metre. Sky
    /// pixels (nothing drawn there) keep their colour.
    depth_fog,
};

/// How a shader looks: a shader kind and properties by name, the way level
/// data and behaviours address them ("_Color", "_MainTex", "_FogColor"). Shared
/// by the renderers that use it; MeshRenderer::material() gives a renderer its own.
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::lit, const Vec4& colour = Vec4(1.0f));

    ShaderKind shader() const { return shader_; }

    /// Colour properties; a name never set reads transparent black.
    Vec4 color(std::string_view name = "_Color") const;
    void set_color(std::string_view name, const Vec4& colour);
    void set_color(const Vec4& colour) { set_color("_Color", colour); }

    /// Number properties; a name never set reads 0.
    float number(std::string_view name) const;
    void set_number(std::string_view name, float value);

    /// Texture slots ("_MainTex" is the one shaders sample), with the offset and
    /// scale of their texture coordinates in texture widths.
    TextureHandle texture(std::string_view name = "_MainTex") const;
    void set_texture(std::string_view name, TextureHandle texture);
    Vec2 texture_offset(std::string_view name = "_MainTex") const;
    void set_texture_offset(std::string_view name, const Vec2& offset);
    Vec2 texture_scale(std::string_view name = "_MainTex") const;
    void set_texture_scale(std::string_view name, const Vec2& scale);

    bool has_property(std::string_view name) const;

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    struct TextureSlot {
        TextureHandle texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };
    template <class T>
    static const T* find(const std::vector<Property<T>>& list, std::string_view name);
    template <class T>
    static T& find_or_add(std::vector<Property<T>>& list, std::string_view name, const T& initial);

    ShaderKind shader_;
    std::vector<Property<Vec4>> colours_;
    std::vector<Property<float>> numbers_;
    std::vector<Property<TextureSlot>> textures_;
};

using MaterialHandle = std::shared_ptr<Material>;

/// A lit material of one colour.
MaterialHandle make_material(const Vec4& colour, ShaderKind shader = ShaderKind::lit);
/// The fog pass's material.
MaterialHandle make_fog_material(const Vec4& fog_colour, float start_metres, float density_per_metre);

}  // namespace engine
