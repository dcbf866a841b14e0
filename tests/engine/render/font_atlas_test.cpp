/*
 * Checks how a baked atlas measures, aligns and wraps text, how UTF-8 is decoded, and when
 * GlTextLayouts lays text out again. The atlas is baked once for each suite and only read by its
 * tests. Layout results are judged by the box around their quads, with some slack, and not by
 * exact glyph positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/font_atlas.h"
#include "engine/render/gl/gl_text_layouts.h"
#include "tests/support/case_names.h"

namespace engine {
namespace {

const char* const font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = new FontAtlas(FontAtlas::bake(font_file)); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    static FontAtlas* atlas;

    // Starts from inverted extremes, so that the first quad sets both corners. An empty list would
    // give a size of about -2e9, so callers need at least one quad.
    static UiRect bounds(const std::vector<GlyphQuad>& quads) {
        Vec2 low(1e9f), high(-1e9f);
        for (const GlyphQuad& q : quads) {
            low = glm::min(low, q.min);
            high = glm::max(high, q.max);
        }
        return UiRect{low, high - low};
    }
};

FontAtlas* FontLayout::atlas = nullptr;

TEST_F(FontLayout, WidthsFollowTheLettersAndTheSize) {
    EXPECT_LT(atlas->measure("iiii", 32.0f), atlas->measure("WWWW", 32.0f));
    EXPECT_NEAR(atlas->measure("Coins: 1,000", 64.0f), 2.0f * atlas->measure("Coins: 1,000", 32.0f), 0.5f)
        << "text is measured at the size asked for";
    EXPECT_FLOAT_EQ(atlas->measure("", 32.0f), 0.0f);
    // The line break splits the text into "ab" and "abcdef", and the result is the longer of the
    // two, not their sum.
    EXPECT_FLOAT_EQ(atlas->measure("ab\nabcdef", 32.0f), atlas->measure("abcdef", 32.0f)) << "the widest line counts";
}

struct AlignmentCase {
    const char* name;
    TextAlignment alignment;
    // Where the text's box should sit in the rectangle: 0 at the start, 0.5 centred, 1 at the end.
    float across;
    float down;
};

// A suite of its own to gtest, so the inherited set-up runs for it again and bakes another atlas
// after the earlier one was deleted.
class Alignment : public FontLayout, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(Alignment, PlacesTheTextInItsRectangle) {
    const AlignmentCase& c = GetParam();
    const UiRect rect{Vec2(100, 50), Vec2(600, 200)};
    std::vector<GlyphQuad> quads;
    atlas->layout("Level 12", 40.0f, rect, c.alignment, quads);
    ASSERT_EQ(quads.size(), 7u) << "one quad per visible letter, none for the space";
    const UiRect box = bounds(quads);
    // The room left over once the text is placed, of which the case gives the share that goes
    // before it. A text 200 wide in the 600 of the rectangle leaves 400, so it should start at 0,
    // 200 or 400 from the left edge.
    const float free_x = rect.size.x - box.size.x;
    const float free_y = rect.size.y - box.size.y;
    // Side bearings and the line's ascent and descent leave a few pixels of slack.
    EXPECT_NEAR(box.min.x - rect.min.x, c.across * free_x, 6.0f);
    EXPECT_NEAR(box.min.y - rect.min.y, c.down * free_y, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(
    NineWays, Alignment,
    ::testing::Values(AlignmentCase{"upper_left", TextAlignment::upper_left, 0, 0},
                      AlignmentCase{"upper_center", TextAlignment::upper_center, 0.5f, 0},
                      AlignmentCase{"upper_right", TextAlignment::upper_right, 1, 0},
                      AlignmentCase{"middle_left", TextAlignment::middle_left, 0, 0.5f},
                      AlignmentCase{"middle_center", TextAlignment::middle_center, 0.5f, 0.5f},
                      AlignmentCase{"middle_right", TextAlignment::middle_right, 1, 0.5f},
                      AlignmentCase{"lower_left", TextAlignment::lower_left, 0, 1},
                      AlignmentCase{"lower_center", TextAlignment::lower_center, 0.5f, 1},
                      AlignmentCase{"lower_right", TextAlignment::lower_right, 1, 1}),
    harness::NamedCase());

TEST_F(FontLayout, LongTextWrapsBetweenWordsToFitTheWidth) {
    const std::string message = "No internet connection. Please try again later.";
    const UiRect narrow{Vec2(0, 0), Vec2(300, 400)};
    std::vector<GlyphQuad> quads;
    atlas->layout(message, 32.0f, narrow, TextAlignment::upper_left, quads);
    const UiRect box = bounds(quads);
    EXPECT_LE(box.max().x, 300.0f + 1.0f) << "no line may run past the rectangle's right edge";
    // The letters of two lines span about two line heights at most, so a box taller than 2.5 can
    // only come from three or more.
    EXPECT_GT(box.size.y, 2.5f * atlas->line_height(32.0f)) << "the message needs at least three lines at 300 px";

    // Emptied so that the box measured next cannot take in quads of the message above.
    quads.clear();
    atlas->layout("Unbreakablewordthatistoolong", 32.0f, UiRect{Vec2(0), Vec2(50, 100)}, TextAlignment::upper_left, quads);
    // The word is much wider than the 50 pixels given, yet it has to stay on one line and run past
    // the edge.
    EXPECT_LT(bounds(quads).size.y, 1.5f * atlas->line_height(32.0f)) << "a single word is never split";
}

TEST_F(FontLayout, UnknownLettersShowAsAQuestionMark) {
    const Glyph& question = atlas->glyph(U'?');
    // A Chinese character that the atlas does not hold. Equal texture corners show that it shares
    // the question mark's picture.
    const Glyph& missing = atlas->glyph(U'\u4E2D');
    EXPECT_EQ(missing.uv_min, question.uv_min);
    EXPECT_NE(atlas->glyph(U'\u00E9').uv_min, question.uv_min) << "Latin-1 letters are in the atlas";
    EXPECT_NE(atlas->glyph(U'\u2192').uv_min, question.uv_min) << "so are the arrows of the controls help";
}

TEST(FontAtlasBake, RefusesAFileThatIsNotAFont) {
    EXPECT_THROW(FontAtlas::bake("/nonexistent/font.ttf"), std::runtime_error);
    // An ordinary text file on Linux, as against the path above, which does not exist: both must
    // end in the same kind of exception.
    EXPECT_THROW(FontAtlas::bake("/etc/hostname"), std::runtime_error);
}

// The bytes as they are stored and the code points expected from them, with U+FFFD where the input
// is malformed.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, Decodes) { EXPECT_EQ(decode_utf8(GetParam().bytes), GetParam().decoded); }

// A malformed sequence gives one U+FFFD and decoding goes on with the next byte that was not part
// of it. In E2 28 A1 the lead byte lacks its continuation and gives the first mark, 28 is still
// read as "(", and the stray A1 gives the second. The literal before "5" is closed early because
// the hex escape would otherwise take the 5 as another digit.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8,
                         ::testing::Values(Utf8Case{"ascii", "Go!", U"Go!"},
                                           Utf8Case{"two_bytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"three_bytes", "\xE2\x82\xAC" "5", U"\u20AC5"},
                                           Utf8Case{"four_bytes", "\xF0\x9F\x8F\x8D", U"\U0001F3CD"},
                                           Utf8Case{"cut_short", "a\xC3", U"a\uFFFD"},
                                           Utf8Case{"stray_continuation", "\x80z", U"\uFFFDz"},
                                           Utf8Case{"broken_three_bytes", "\xE2\x28\xA1", U"\uFFFD(\uFFFD"}),
                         harness::NamedCase());

TEST_F(FontLayout, TextLayoutsAreKeptUntilTheTextOrItsPlaceChanges) {
    GlTextLayouts layouts(*atlas);
    const UiRect rect{Vec2(0, 0), Vec2(400, 100)};
    // Only the address matters, as the key under which the layout is kept; the value is not used.
    const int owner = 0;
    // The buffer's address is what gets compared, since equal quads alone could not tell a kept
    // layout from one made again.
    const GlyphQuad* first = layouts.get(&owner, "SCORE 10", 32.0f, rect, TextAlignment::middle_center).data();
    EXPECT_EQ(layouts.get(&owner, "SCORE 10", 32.0f, rect, TextAlignment::middle_center).data(), first)
        << "the same text in the same place is not laid out again";

    // The cases build on each other and must stay in this order. Each keeps what the one before it
    // set and changes a single thing, for the same owner, so a lookup that ignored that one thing
    // would hand back the previous quads.
    struct Case {
        const char* what;
        std::string text;
        float size;
        UiRect rect;
        TextAlignment alignment;
    };
    const Case cases[] = {
        {"a new string", "SCORE 11", 32.0f, rect, TextAlignment::middle_center},
        {"a new size", "SCORE 11", 40.0f, rect, TextAlignment::middle_center},
        {"a moved rectangle", "SCORE 11", 40.0f, UiRect{Vec2(50, 0), Vec2(400, 100)}, TextAlignment::middle_center},
        {"a new alignment", "SCORE 11", 40.0f, UiRect{Vec2(50, 0), Vec2(400, 100)}, TextAlignment::upper_left},
    };
    for (const Case& c : cases) {
        // The atlas lays the same text out directly, as the reference for what the kept layouts
        // should return.
        std::vector<GlyphQuad> expected;
        atlas->layout(c.text, c.size, c.rect, c.alignment, expected);
        const std::vector<GlyphQuad>& got = layouts.get(&owner, c.text, c.size, c.rect, c.alignment);
        // Each of the texts has seven visible letters, so the count alone would not reveal a stale
        // layout; the position and size of the box do that.
        ASSERT_EQ(got.size(), expected.size()) << c.what;
        EXPECT_EQ(bounds(got).min, bounds(expected).min) << c.what << " lays the text out again";
        EXPECT_EQ(bounds(got).size, bounds(expected).size) << c.what << " lays the text out again";
    }
}

}  // namespace
}  // namespace engine
