/*
 * Draws each particle system of a view with one instanced call. A fixed quad supplies the corners,
 * while a second buffer, refilled for each system, supplies every particle's centre, size and
 * colour. The vertex array made in the constructor ties both buffers to the shader's inputs.
 */
#include "engine/render/gl/gl_particle_painter.h"

#include "engine/render/gl/gl_fog.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/particle_system.h"

namespace engine {

GlParticlePainter::GlParticlePainter()
    : program_("particles", gl_shaders::particle_vertex.c_str(), gl_shaders::particle_fragment.c_str()) {
    // Two triangles that cover the square from -1 to 1 on both axes.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &corner_buffer_);
    glGenBuffers(1, &instance_buffer_);
    glBindVertexArray(vertex_array_);
    // An attribute pointer remembers the buffer bound when it is set, so the corners are described
    // before the instance buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, corner_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // Each instance takes 32 bytes: centre and size at offset 0, colour at offset 16. The divisor
    // of 1 advances them once per particle instead of once per corner.
    const auto stride = static_cast<GLsizei>(2 * sizeof(Vec4));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(Vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

GlParticlePainter::~GlParticlePainter() {
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteBuffers(1, &corner_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void GlParticlePainter::draw(const CameraView& view, const GlFog& fog, const Tint& tint) {
    if (view.particles.empty()) return;
    program_.use();
    program_.set("u_view", view.view);
    program_.set("u_projection", view.projection);
    program_.set("u_tint", tint.packed());
    set_fog_uniforms(program_, fog);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vertex_array_);
    // The vertex array does not restore this binding, and the uploads below write to whichever
    // buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (const ParticleSystem* system : view.particles) {
        instances_.clear();
        for (const Particle& particle : system->particles()) {
            instances_.push_back(Vec4(particle.position, system->size_of(particle)));
            instances_.push_back(system->colour_of(particle));
        }
        program_.set("u_additive", system->settings().additive ? 1 : 0);
        if (system->settings().additive) {
            // Additive particles only brighten what is behind them; the others cover it by their
            // alpha.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Replaces the whole store: three particles make six Vec4, 96 bytes. Draws already issued
        // keep the data they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Vec4)), instances_.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(system->particle_count()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes go back on because a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
