/*
 * Resolves a font request to a file on disk. A fontconfig configuration is loaded, the pattern is
 * narrowed to TrueType and matched, and the answer is checked for format and existence. A failure
 * at any of these steps yields no match, and only then is the fallback path tried; if that is
 * missing too, the search throws.
 */
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// Lets unique_ptr release fontconfig's objects, so each early return below frees what was made so
// far.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The pointer borrows the string's buffer: a temporary passed here must last until the call using
// it ends.
const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// With no file given, the system's configuration and fonts are loaded. Otherwise an empty
// configuration takes in just that file, and its font set must be built before it can be matched
// against.
Config load_config(const std::filesystem::path& file) {
    if (file.empty()) return Config(FcInitLoadConfigAndFonts());
    Config config(FcConfigCreate());
    if (config && (!FcConfigParseAndLoad(config.get(), fc_text(file.string()), FcTrue) ||
                   !FcConfigBuildFonts(config.get()))) {
        return nullptr;
    }
    return config;
}

/// fontconfig's closest TrueType file to the pattern, when there is one on disk.
std::optional<std::filesystem::path> fontconfig_match(const FontRequest& request) {
    const Config config = load_config(request.fontconfig_file);
    if (!config) return std::nullopt;
    const Pattern pattern(FcNameParse(fc_text(request.pattern)));
    if (!pattern) return std::nullopt;
    // Our font baker reads TrueType outlines only.
    FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Fontconfig expects both substitutions before a match: the configuration's rules first, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    // Both strings belong to the match and die with it; the path below makes its own copy.
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return std::nullopt;
    }
    // The format in the pattern is a preference, not a filter: the closest font may still be of
    // another format.
    if (std::string_view(reinterpret_cast<const char*>(format)) != "TrueType") return std::nullopt;
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    return path;
}

}  // namespace

std::filesystem::path find_font(const FontRequest& request) {
    if (auto match = fontconfig_match(request)) return *match;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(request.fallback, ignored)) return request.fallback;
    throw FontNotFound("no font for the interface: fontconfig offers no TrueType font for '" + request.pattern +
                       "' and " + request.fallback.string() +
                       " is missing; install a TrueType font (on Debian: sudo apt-get install fonts-dejavu-core)");
}

}  // namespace engine
