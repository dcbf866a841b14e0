#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace engine {

/// Draws a mesh with a material at its object's transform. Level code
/// switches it off and on (a spent mine vanishes, then comes back).
class MeshRenderer : public RenderComponent {
public:
    MeshRenderer(MeshHandle mesh, MaterialHandle material);

    const MeshHandle& mesh() const { return mesh_; }
    void set_mesh(MeshHandle mesh) { mesh_ = std::move(mesh); }

    /// The material as it may be shared with other renderers.
    const MaterialHandle& shared_material() const { return material_; }
    void set_shared_material(MaterialHandle material);
    /// This renderer's own material: the first call copies the shared one, so
    /// what is changed through it shows on this renderer only.
    Material& material();

private:
    void enter(Renderer& renderer) override;
    void leave(Renderer& renderer) override;

    MeshHandle mesh_;
    MaterialHandle material_;
    bool owns_material_ = false;
};

}  // namespace engine
