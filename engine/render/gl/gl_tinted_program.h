#pragma once

#include <optional>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/veil_fold.h"

namespace engine {

/// A program drawn as it is, or tinted by the veils drawn after it (veil_fold.h). The tint is
/// compiled in only where there is one: a software rasteriser pays for its arithmetic on every
/// pixel, even where it changes nothing. The tinted program is made the first time it is asked for.
class GlTintedProgram {
public:
    /// `fragment_body`: the fragment shader less its version line, ending in tinted() or
    /// tinted_light() of its colour.
    GlTintedProgram(std::string name, const char* vertex_source, const std::string& fragment_body);

    /// The program for `tint`, in use, with its tint set.
    GlProgram& use(const Tint& tint);

private:
    std::string name_;
    const char* vertex_source_;
    std::string fragment_body_;
    GlProgram plain_;
    std::optional<GlProgram> tinted_;
};

}  // namespace engine
