/*
 * Builds a shader program from vertex and fragment source and sets its uniforms by name.
 * Construction either ends with a linked program or throws with the driver's log, after deleting
 * the GL objects it made. The setters look up a location through a shared cache and write to
 * whichever program is current, so use() must come before them.
 */
#include "engine/render/gl/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (is_program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// The caller owns the returned shader. On failure the log is read before the shader is deleted, as
// it goes with it.
GLuint compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = info_log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertex_source, const char* fragment_source) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertex_source);
    GLuint fragment = 0;
    // If the fragment stage throws, the vertex shader has no owner yet and must be deleted here.
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; GL frees them once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = info_log(program_, true);
        // The destructor does not run for an object whose constructor throws, so the program is
        // deleted by hand.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string(name) + " shader does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

// Asks the driver once per name and remembers the answer. A uniform that the program does not use
// gives -1, which is remembered as well; GL ignores writes to that location, so callers may set
// uniforms that a shader variant lacks.
GLint GlProgram::location(const char* uniform) {
    const auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    const GLint at = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, at);
    return at;
}

void GlProgram::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void GlProgram::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void GlProgram::set(const char* uniform, const Vec2& value) { glUniform2fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const Vec3& value) { glUniform3fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const Vec4& value) { glUniform4fv(location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* uniform, const glm::mat3& value) {
    // No transpose is asked for: glm stores matrices column by column, as GL expects.
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
