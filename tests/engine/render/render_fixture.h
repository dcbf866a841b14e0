#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace engine::testing {

/// An engine with the null renderer at 1280 × 720: the scene animates and the
/// frame description is worked out, nothing is drawn.
class HeadlessRender : public ::testing::Test {
protected:
    Engine engine;
    Renderer& renderer = engine.add_module<Renderer>(Renderer::create_null(engine));

    HeadlessRender() { renderer.set_surface_size(1280, 720); }

    Object& camera_at(const Vec3& position, std::string name = "Camera") {
        Object& object = engine.world().create(std::move(name));
        object.transform().set_position(position);
        object.add_component<Camera>();
        return object;
    }

    MeshRenderer& box_at(const Vec3& position, std::string name = "Box") {
        Object& object = engine.world().create(std::move(name));
        object.transform().set_position(position);
        return object.add_component<MeshRenderer>(box_mesh(), make_material(Vec4(1.0f)));
    }

    void seconds(double total, double frame = 0.05) {
        for (double done = 0.0; done < total - 1e-9; done += frame) engine.step_frame(frame);
    }
};

}  // namespace engine::testing
