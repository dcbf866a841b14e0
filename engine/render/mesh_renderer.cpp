/*
 * Holds the mesh and material a renderer draws with, and copies the material the first time it is
 * asked for as its own. A null material is replaced by a white lit one, so material() can
 * dereference without a check.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshHandle mesh, MaterialHandle material)
    : mesh_(std::move(mesh)), material_(material ? std::move(material) : make_material(Vec4(1.0f))) {}

void MeshRenderer::set_shared_material(MaterialHandle material) {
    material_ = material ? std::move(material) : make_material(Vec4(1.0f));
    // The new material may be shared, so the next material() call must copy again.
    owns_material_ = false;
}

Material& MeshRenderer::material() {
    if (!owns_material_) {
        material_ = std::make_shared<Material>(*material_);
        owns_material_ = true;
    }
    return *material_;
}

void MeshRenderer::enter(Renderer& renderer) { renderer.mesh_renderers().add(this); }
void MeshRenderer::leave(Renderer& renderer) { renderer.mesh_renderers().remove(this); }

}  // namespace engine
