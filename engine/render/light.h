#pragma once

#include "engine/core/math.h"
#include "engine/render/render_component.h"

namespace engine {

enum class LightType {
    /// Sunlight or moonlight: shines along its object's +z everywhere.
    directional,
    /// A lamp at its object's position, fading to nothing at range().
    point,
};

class Light : public RenderComponent {
public:
    explicit Light(LightType type = LightType::directional, const Vec3& colour = Vec3(1.0f), float intensity = 1.0f)
        : type_(type), colour_(colour), intensity_(intensity) {}

    LightType type() const { return type_; }
    Vec3 colour() const { return colour_; }
    void set_colour(const Vec3& colour) { colour_ = colour; }
    float intensity() const { return intensity_; }
    void set_intensity(float intensity) { intensity_ = intensity; }
    /// Metres; point lights only.
    float range() const { return range_; }
    void set_range(float metres) { range_ = metres; }

private:
    void enter(Renderer& renderer) override;
    void leave(Renderer& renderer) override;

    LightType type_;
    Vec3 colour_;
    float intensity_;
    float range_ = 10.0f;
};

}  // namespace engine
