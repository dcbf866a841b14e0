/*
 * Compares atlases that come through the disk cache with one baked directly from the font. The
 * reference is baked once for the suite, while each test gets its own temporary directory and so
 * starts with an empty cache. The last test leaves the cache out and checks the byte format by
 * itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/font_atlas_cache.h"
#include "tests/platform/temp_directory.h"

namespace engine {
namespace {

const char* const font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Lists subfolders as well as files, in no fixed order, so callers rely on the count or on there
// being a single entry.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

std::vector<GlyphQuad> laid_out(const FontAtlas& atlas) {
    std::vector<GlyphQuad> quads;
    atlas.layout("Level 7 · Äxe!", 32.0f, UiRect{Vec2(0.0f), Vec2(400.0f, 60.0f)}, TextAlignment::middle_center, quads);
    return quads;
}

// Compares the size, the texels and the glyphs of a sample text. The asserts on size come first
// because the loop indexes both lists by the length of the first.
void expect_same_atlas(const FontAtlas& a, const FontAtlas& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_TRUE(a.texels() == b.texels());
    EXPECT_EQ(a.line_height(20.0f), b.line_height(20.0f));
    const std::vector<GlyphQuad> qa = laid_out(a), qb = laid_out(b);
    ASSERT_EQ(qa.size(), qb.size());
    for (std::size_t i = 0; i < qa.size(); ++i) {
        EXPECT_EQ(qa[i].min, qb[i].min);
        EXPECT_EQ(qa[i].uv_max, qb[i].uv_max);
    }
}

class FontAtlasCache : public ::testing::Test {
protected:
    static void SetUpTestSuite() { baked = new FontAtlas(FontAtlas::bake(font_file)); }
    static void TearDownTestSuite() {
        delete baked;
        baked = nullptr;
    }
    // Shared by the tests of the suite, which only read it.
    static FontAtlas* baked;
    platform::testing::TempDirectory cache;
};

FontAtlas* FontAtlasCache::baked = nullptr;

TEST_F(FontAtlasCache, TheFirstRunLeavesTheAtlasAndTheNextReadsTheSameBack) {
    expect_same_atlas(cached_font_atlas(font_file, cache.path()), *baked);
    const std::vector<std::filesystem::path> files = files_in(cache.path());
    ASSERT_EQ(files.size(), 1u);
    const auto written = std::filesystem::last_write_time(files[0]);
    expect_same_atlas(cached_font_atlas(font_file, cache.path()), *baked);
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), written) << "a good cache is read, not written again";
}

TEST_F(FontAtlasCache, ABrokenOrForeignCacheFileIsBakedOverNeverUsed) {
    cached_font_atlas(font_file, cache.path());
    // The path is taken before the folder "other" is created, since files_in would list that
    // folder too.
    const std::filesystem::path file = files_in(cache.path()).at(0);
    const auto whole = std::filesystem::file_size(file);
    // Each pass ends with the file baked anew at its full size, which is what the next pass cuts
    // short.
    for (const auto size : {whole / 2, std::uintmax_t{12}, std::uintmax_t{0}}) {
        std::filesystem::resize_file(file, size);
        expect_same_atlas(cached_font_atlas(font_file, cache.path()), *baked);
        EXPECT_EQ(std::filesystem::file_size(file), whole) << "cut to " << size << " bytes";
    }
    // A whole atlas under this one's name, but baked for another key (another size here).
    const std::filesystem::path other = cache.path() / "other";
    std::filesystem::create_directory(other);
    // Kept in a separate folder, so that it is the only file there and can be copied over the
    // first under the first one's name.
    cached_font_atlas(font_file, other, 24.0f);
    std::filesystem::copy_file(files_in(other).at(0), file, std::filesystem::copy_options::overwrite_existing);
    expect_same_atlas(cached_font_atlas(font_file, cache.path()), *baked);
}

TEST_F(FontAtlasCache, AnotherSizeIsKeptApartAndNoDirectoryCachesNothing) {
    cached_font_atlas(font_file, cache.path());
    const FontAtlas small = cached_font_atlas(font_file, cache.path(), 24.0f);
    EXPECT_EQ(files_in(cache.path()).size(), 2u);
    // The two sizes must give different atlases, or mixing them up would go unnoticed.
    EXPECT_NE(small.height(), baked->height());
    expect_same_atlas(cached_font_atlas(font_file, cache.path(), 24.0f), FontAtlas::bake(font_file, 24.0f));
    // An empty path means no cache directory, and the atlas must still come back complete.
    expect_same_atlas(cached_font_atlas(font_file, {}), *baked);
}

TEST(FontAtlasBytes, AtlasBytesCutShortAreRefused) {
    const std::vector<std::uint8_t> bytes = FontAtlas::bake(font_file).to_bytes();
    ASSERT_TRUE(FontAtlas::from_bytes(bytes).has_value());
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, bytes.size() / 3, bytes.size() - 1}) {
        EXPECT_FALSE(FontAtlas::from_bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size)).has_value())
            << size;
    }
    // One byte too many is refused as well, so the data must end exactly where the atlas does.
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(FontAtlas::from_bytes(longer).has_value());
}

}  // namespace
}  // namespace engine
