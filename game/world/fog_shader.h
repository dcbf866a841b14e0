#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace game {

/// On a camera: the depth fog. The camera keeps its depth and draws one
/// full-screen pass through `_mat` after each render, whose "_FogColor" follows `_fogColor`.
class FogShader : public engine::Behaviour {
public:
    /// The full-screen fog material (a depth-fog shader).
    engine::MaterialHandle _mat;
    engine::Vec4 _fogColor{0.12f, 0.11f, 0.2f, 1.0f};

    void on_start() override;
    void on_frame_step() override;
};

}  // namespace game
