#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

/// Which font the interface wants, and where to look for it.
struct FontRequest {
    /// A fontconfig pattern; fontconfig's closest TrueType font is taken, so a
    /// system without DejaVu still gets a sans-serif bold of its own.
    std::string pattern = "DejaVu Sans:style=Bold";
    /// Read when fontconfig offers no TrueType file (no fonts configured, or it is not working):
    /// where Debian's fonts-dejavu-core, which the game's package depends on, puts it.
    std::filesystem::path fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// A fontconfig configuration file to use instead of the system's (tests bring their own).
    std::filesystem::path fontconfig_file;
};

/// No font could be found; the message says what was tried and what to install.
class FontNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The font file for the request: fontconfig's match when it is a TrueType
/// file that exists, else the fallback when it exists. Throws FontNotFound.
std::filesystem::path find_font(const FontRequest& request = {});

}  // namespace engine
