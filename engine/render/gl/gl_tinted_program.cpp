/*
 * Builds a program's plain form at once and its tinted form on the first tint that differs from
 * the default, then puts the fitting one in use for the caller.
 */
#include "engine/render/gl/gl_tinted_program.h"

#include <utility>

namespace engine {

namespace {

std::string versioned(const std::string& body, bool tinted) {
    // GLSL wants #version before anything else, so the define follows it.
    return std::string("#version 330 core\n") + (tinted ? "#define TINT\n" : "") + body;
}

}  // namespace

GlTintedProgram::GlTintedProgram(std::string name, const char* vertex_source, const std::string& fragment_body)
    : name_(std::move(name)),
      vertex_source_(vertex_source),
      fragment_body_(fragment_body),
      plain_(name_, vertex_source, versioned(fragment_body, false).c_str()) {}

GlProgram& GlTintedProgram::use(const Tint& tint) {
    if (tint == Tint{}) {
        plain_.use();
        return plain_;
    }
    if (!tinted_) tinted_.emplace(name_ + " tinted", vertex_source_, versioned(fragment_body_, true).c_str());
    tinted_->use();
    tinted_->set("u_tint", tint.packed());
    return *tinted_;
}

}  // namespace engine
