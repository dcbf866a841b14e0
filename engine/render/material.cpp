/*
 * Keeps a material's properties in three separate lists, for colours, numbers and textures,
 * searched by name from the front. Getters go through find() and fall back to a default when the
 * name is absent; setters go through find_or_add(), which creates the entry on first use. A name
 * is unique within its list, yet the same name may stand in more than one list.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

// A fog material's colour goes under "_FogColor", so color() with its default name reads
// transparent black on it.
Material::Material(ShaderKind shader, const Vec4& colour) : shader_(shader) {
    set_color(shader == ShaderKind::depth_fog ? "_FogColor" : "_Color", colour);
}

// Returns null when the name is absent, which lets the getters tell an unset property from one set
// to zero.
template <class T>
const T* Material::find(const std::vector<Property<T>>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [name](const Property<T>& property) { return property.name == name; });
    return found == list.end() ? nullptr : &found->value;
}

// The reference points into the vector, so it holds only until the next property is added to that
// list; the setters assign through it at once.
template <class T>
T& Material::find_or_add(std::vector<Property<T>>& list, std::string_view name, const T& initial) {
    for (Property<T>& property : list) {
        if (property.name == name) return property.value;
    }
    list.push_back(Property<T>{std::string(name), initial});
    return list.back().value;
}

Vec4 Material::color(std::string_view name) const {
    const Vec4* found = find(colours_, name);
    return found ? *found : Vec4(0.0f);
}

void Material::set_color(std::string_view name, const Vec4& colour) { find_or_add(colours_, name, colour) = colour; }

float Material::number(std::string_view name) const {
    const float* found = find(numbers_, name);
    return found ? *found : 0.0f;
}

void Material::set_number(std::string_view name, float value) { find_or_add(numbers_, name, value) = value; }

TextureHandle Material::texture(std::string_view name) const {
    const TextureSlot* slot = find(textures_, name);
    return slot ? slot->texture : nullptr;
}

void Material::set_texture(std::string_view name, TextureHandle texture) {
    find_or_add(textures_, name, TextureSlot{}).texture = std::move(texture);
}

Vec2 Material::texture_offset(std::string_view name) const {
    const TextureSlot* slot = find(textures_, name);
    return slot ? slot->offset : Vec2(0.0f);
}

// Setting an offset or scale before any texture creates a slot with a null texture. has_property()
// then answers true for that name while texture() still returns null.
void Material::set_texture_offset(std::string_view name, const Vec2& offset) {
    find_or_add(textures_, name, TextureSlot{}).offset = offset;
}

// An unset scale reads 1, not 0, so that texture coordinates pass through unchanged.
Vec2 Material::texture_scale(std::string_view name) const {
    const TextureSlot* slot = find(textures_, name);
    return slot ? slot->scale : Vec2(1.0f);
}

void Material::set_texture_scale(std::string_view name, const Vec2& scale) {
    find_or_add(textures_, name, TextureSlot{}).scale = scale;
}

bool Material::has_property(std::string_view name) const {
    return find(colours_, name) || find(numbers_, name) || find(textures_, name);
}

MaterialHandle make_material(const Vec4& colour, ShaderKind shader) {
    return std::make_shared<Material>(shader, colour);
}

MaterialHandle make_fog_material(const Vec4& fog_colour, float start_metres, float density_per_metre) {
    auto material = std::make_shared<Material>(ShaderKind::depth_fog, fog_colour);
    material->set_number("_FogStart", start_metres);
    material->set_number("_FogDensity", density_per_metre);
    return material;
}

}  // namespace engine
