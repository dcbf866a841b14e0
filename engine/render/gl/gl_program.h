#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

/// A linked vertex and fragment shader with its uniforms found by name.
class GlProgram {
public:
    /// Throws std::runtime_error with the driver's log when a stage fails.
    GlProgram(std::string_view name, const char* vertex_source, const char* fragment_source);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }

    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const Vec2& value);
    void set(const char* uniform, const Vec3& value);
    void set(const char* uniform, const Vec4& value);
    void set(const char* uniform, const glm::mat3& value);
    void set(const char* uniform, const Mat4& value);

private:
    GLint location(const char* uniform);

    GLuint program_ = 0;
    // Keyed by the literal's address: callers pass string literals, looked up once each.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine
