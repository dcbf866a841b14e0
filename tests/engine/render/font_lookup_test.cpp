// Finding the interface's font: fontconfig first, then the fallback file, else a message saying what to install.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/font_lookup.h"

namespace engine {
namespace {

const std::filesystem::path dejavu_folder = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path dejavu_bold = dejavu_folder / "DejaVuSans-Bold.ttf";

/// A fontconfig configuration of the test's own: the given font folder, and a cache in a fresh
/// temporary folder, so neither the system's fonts nor the user's cache take part.
class FontLookup : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nocturne-fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "no-fonts");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    FontRequest request_with_fonts_in(const std::filesystem::path& fonts) {
        const std::filesystem::path file = folder / "fonts.conf";
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string() << "</dir><cachedir>"
                            << (folder / "cache").string() << "</cachedir></fontconfig>\n";
        FontRequest request;
        request.fontconfig_file = file;
        return request;
    }
};

TEST_F(FontLookup, FontconfigFindsTheBoldFaceAmongTheFontsItKnows) {
    EXPECT_EQ(find_font(request_with_fonts_in(dejavu_folder)), dejavu_bold);
}

TEST_F(FontLookup, WithoutFontsFontconfigGivesWayToTheFallbackFile) {
    FontRequest request = request_with_fonts_in(folder / "no-fonts");
    request.fallback = dejavu_bold;
    EXPECT_EQ(find_font(request), dejavu_bold);
}

TEST_F(FontLookup, WithNeitherTheMessageSaysWhatWasTriedAndWhatToInstall) {
    FontRequest request = request_with_fonts_in(folder / "no-fonts");
    request.fallback = folder / "missing.ttf";
    try {
        find_font(request);
        FAIL() << "no font should have been found";
    } catch (const FontNotFound& error) {
        EXPECT_EQ(std::string(error.what()),
                  "no font for the interface: fontconfig offers no TrueType font for 'DejaVu Sans:style=Bold' and " +
                      (folder / "missing.ttf").string() +
                      " is missing; install a TrueType font (on Debian: sudo apt-get install fonts-dejavu-core)");
    }
}

}  // namespace
}  // namespace engine
