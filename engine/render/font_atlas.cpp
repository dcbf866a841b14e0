/*
 * Bakes a font file into a texture of signed distances and lays text out with the measurements
 * kept beside it. bake rasterises the letters, packs them into rows and copies them into the
 * texels; to_bytes and from_bytes carry the finished atlas through a cache. Measurements stay in
 * pixels at the bake size, and measure and layout scale them by the wanted size over the bake
 * height. Both decode UTF-8 first and share break_lines, so they agree on widths.
 */
#include "engine/render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

// Texels of distance stored on each side of a letter's edge. Six at a 48-pixel
// bake keeps edges smooth from small labels up to headings several times larger.
constexpr int sdf_padding = 6;
constexpr unsigned char sdf_edge_value = 128;
constexpr char32_t fallback_codepoint = '?';
constexpr int atlas_width = 1024;

/// Latin-1, the punctuation game texts use, and arrows for the controls.
std::vector<char32_t> baked_codepoints() {
    // The gap from 127 to 159 holds control characters, which have nothing to draw.
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (char32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193}) {
        codepoints.push_back(c);
    }
    return codepoints;
}

std::vector<unsigned char> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the font file " + path.string());
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The first letter fills the high half, so order counts: "AV" and "VA" have different keys and can
// kern differently.
std::uint64_t pair_key(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second);
}

}  // namespace

FontAtlas FontAtlas::bake(const std::filesystem::path& font_file, float bake_pixel_height) {
    const std::vector<unsigned char> data = read_file(font_file);
    // The reader trusts its input: check for a font header before it looks further.
    constexpr std::size_t smallest_font_header = 12;
    // Data that is too short gives −1, and the test below then stops before stbtt_InitFont reads
    // anything.
    const int offset = data.size() >= smallest_font_header ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    stbtt_fontinfo font;
    if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset)) {
        throw std::runtime_error("not a font file we can read: " + font_file.string());
    }
    FontAtlas atlas;
    atlas.bake_height_ = bake_pixel_height;
    atlas.distance_range_ = static_cast<float>(sdf_padding);
    const float scale = stbtt_ScaleForPixelHeight(&font, bake_pixel_height);
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &line_gap);
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    atlas.descent_ = static_cast<float>(descent) * scale;
    atlas.line_gap_ = static_cast<float>(line_gap) * scale;

    // A letter between rasterising and copying. It owns its pixels until stbtt_FreeSDF in the copy
    // loop; the atlas position is filled in by the packing.
    struct Baked {
        char32_t codepoint;
        unsigned char* pixels;
        int width, height, x_offset, y_offset;
        int atlas_x = 0, atlas_y = 0;
    };
    std::vector<Baked> baked;
    const std::vector<char32_t> codepoints = baked_codepoints();
    for (const char32_t codepoint : codepoints) {
        // Index 0 means the font lacks the character. Leaving it out of the map is what makes
        // glyph() fall back to '?'.
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint)) == 0 && codepoint != ' ') continue;
        Baked glyph{codepoint, nullptr, 0, 0, 0, 0};
        // The stored value changes by 128 / 6, about 21.3, per texel: it falls from 128 on the
        // edge to 0 six texels outside, and is capped at 255 inside.
        glyph.pixels = stbtt_GetCodepointSDF(&font, scale, static_cast<int>(codepoint), sdf_padding, sdf_edge_value,
                                             static_cast<float>(sdf_edge_value) / static_cast<float>(sdf_padding),
                                             &glyph.width, &glyph.height, &glyph.x_offset, &glyph.y_offset);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(codepoint), &advance, &bearing);
        // Creates the map entry even when there are no pixels, so a space still moves the pen.
        atlas.glyphs_[codepoint].advance = static_cast<float>(advance) * scale;
        baked.push_back(glyph);
    }

    // Shelf packing: left to right, a new row when one is full. One texel of
    // gap keeps neighbours out of each other's filtering.
    int x = 1, y = 1, row_height = 0;
    for (Baked& glyph : baked) {
        if (!glyph.pixels) continue;
        // The 1 is the gap on the right. A letter 40 wide fits at x = 983, ending at exactly 1024,
        // but at x = 984 it starts a new row.
        if (x + glyph.width + 1 > atlas_width) {
            x = 1;
            y += row_height + 1;
            row_height = 0;
        }
        glyph.atlas_x = x;
        glyph.atlas_y = y;
        x += glyph.width + 1;
        row_height = std::max(row_height, glyph.height);
    }
    atlas.width_ = atlas_width;
    // Doubles up to the first power of two that holds the last row and its gap: y = 560 with a row
    // 50 high needs 611 and gets 1024.
    atlas.height_ = 1;
    while (atlas.height_ < y + row_height + 1) atlas.height_ *= 2;
    // Zero is the far outside value, so the gaps between letters read as empty.
    atlas.texels_.assign(static_cast<std::size_t>(atlas.width_) * static_cast<std::size_t>(atlas.height_), 0);

    for (Baked& glyph : baked) {
        Glyph& out = atlas.glyphs_[glyph.codepoint];
        if (!glyph.pixels) continue;  // a space: advance only
        for (int row = 0; row < glyph.height; ++row) {
            // Source rows are glyph.width bytes apart and atlas rows width_ apart, so each row is
            // copied separately.
            std::copy_n(glyph.pixels + static_cast<std::ptrdiff_t>(row) * glyph.width, glyph.width,
                        atlas.texels_.begin() +
                            static_cast<std::ptrdiff_t>((glyph.atlas_y + row) * atlas.width_ + glyph.atlas_x));
        }
        stbtt_FreeSDF(glyph.pixels, nullptr);
        const Vec2 texel(1.0f / static_cast<float>(atlas.width_), 1.0f / static_cast<float>(atlas.height_));
        out.uv_min = Vec2(static_cast<float>(glyph.atlas_x), static_cast<float>(glyph.atlas_y)) * texel;
        out.uv_max = Vec2(static_cast<float>(glyph.atlas_x + glyph.width), static_cast<float>(glyph.atlas_y + glyph.height)) * texel;
        // Offset and size include the padding around the letter, so quads are larger than the
        // visible shape and neighbouring quads may overlap.
        out.offset = Vec2(static_cast<float>(glyph.x_offset), static_cast<float>(glyph.y_offset));
        out.size = Vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height));
    }

    // Kerning covers printable ASCII only, 95 * 95 = 9025 lookups. Pairs without an entry count as
    // zero in advance_of.
    for (char32_t first = 32; first < 127; ++first) {
        for (char32_t second = 32; second < 127; ++second) {
            const int kern = stbtt_GetCodepointKernAdvance(&font, static_cast<int>(first), static_cast<int>(second));
            if (kern != 0) atlas.kerning_[pair_key(first, second)] = static_cast<float>(kern) * scale;
        }
    }
    // glyph() relies on this entry for characters the atlas lacks, so an atlas without it must not
    // be returned.
    if (!atlas.glyphs_.contains(fallback_codepoint)) throw std::runtime_error("the font has no '?': " + font_file.string());
    return atlas;
}

namespace {

/// Plain values written as they lie in memory: the cache is read back by the build that wrote it
/// (its file name carries that build's key).
class ByteWriter {
public:
    // T must be trivially copyable and hold no pointers, since its bytes are stored raw, padding
    // included.
    template <class T>
    void put(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    std::vector<std::uint8_t> out;
};

// Reads values back in the order ByteWriter put them. It only refers to the byte vector, which
// must outlive it.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        // at_ does not pass the end, so the subtraction cannot wrap. On failure neither the value
        // nor the position changes.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), sizeof(T), reinterpret_cast<std::uint8_t*>(&value));
        at_ += sizeof(T);
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// from_bytes must read these fields in the same order and with the same types. Call this before
// let_go_of_texels: without texels the size no longer matches and from_bytes refuses the result.
std::vector<std::uint8_t> FontAtlas::to_bytes() const {
    ByteWriter writer;
    for (const float value : {distance_range_, bake_height_, ascent_, descent_, line_gap_}) writer.put(value);
    writer.put(static_cast<std::uint32_t>(glyphs_.size()));
    for (const auto& [codepoint, glyph] : glyphs_) {
        writer.put(static_cast<std::uint32_t>(codepoint));
        writer.put(glyph);
    }
    writer.put(static_cast<std::uint32_t>(kerning_.size()));
    for (const auto& [pair, kern] : kerning_) {
        writer.put(pair);
        writer.put(kern);
    }
    writer.put(static_cast<std::int32_t>(width_));
    writer.put(static_cast<std::int32_t>(height_));
    writer.out.insert(writer.out.end(), texels_.begin(), texels_.end());
    // A member of a local is not moved implicitly on return; without std::move the whole texture
    // would be copied.
    return std::move(writer.out);
}

std::optional<FontAtlas> FontAtlas::from_bytes(const std::vector<std::uint8_t>& bytes) {
    ByteReader reader(bytes);
    FontAtlas atlas;
    std::uint32_t glyph_count = 0, kerning_count = 0;
    if (!reader.get(atlas.distance_range_) || !reader.get(atlas.bake_height_) || !reader.get(atlas.ascent_) ||
        !reader.get(atlas.descent_) || !reader.get(atlas.line_gap_) || !reader.get(glyph_count)) {
        return std::nullopt;
    }
    // Nothing is reserved from the stored count, so one that is too large just ends at the first
    // failed read.
    for (std::uint32_t i = 0; i < glyph_count; ++i) {
        std::uint32_t codepoint = 0;
        Glyph glyph;
        if (!reader.get(codepoint) || !reader.get(glyph)) return std::nullopt;
        atlas.glyphs_[static_cast<char32_t>(codepoint)] = glyph;
    }
    if (!reader.get(kerning_count)) return std::nullopt;
    for (std::uint32_t i = 0; i < kerning_count; ++i) {
        std::uint64_t pair = 0;
        float kern = 0.0f;
        if (!reader.get(pair) || !reader.get(kern)) return std::nullopt;
        atlas.kerning_[pair] = kern;
    }
    std::int32_t width = 0, height = 0;
    // The signs are checked before the casts below, where a negative size would turn into a huge
    // one.
    if (!reader.get(width) || !reader.get(height) || width <= 0 || height <= 0) return std::nullopt;
    const auto texel_count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The texels must fill the rest exactly, so surplus bytes are refused as well as missing ones.
    // The bake height must be positive because the layout code divides by it.
    if (reader.left() != texel_count || !atlas.glyphs_.contains(fallback_codepoint) || atlas.bake_height_ <= 0.0f) {
        return std::nullopt;
    }
    atlas.width_ = width;
    atlas.height_ = height;
    atlas.texels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(reader.at()), bytes.end());
    return atlas;
}

const Glyph& FontAtlas::glyph(char32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found != glyphs_.end() ? found->second : glyphs_.at(fallback_codepoint);
}

float FontAtlas::line_height(float font_pixels) const {
    // Descent is negative below the baseline, so subtracting it adds height. Ascent 38, descent
    // −10 and gap 4 at a 48-pixel bake give 52 * 24 / 48 = 26 at 24 pixels.
    return (ascent_ - descent_ + line_gap_) * font_pixels / bake_height_;
}

// The index must lie inside the text. The last letter has no follower and gets no kerning, so the
// same letter can advance differently at a line's end.
float FontAtlas::advance_of(const std::u32string& text, std::size_t index, float scale) const {
    float advance = glyph(text[index]).advance;
    if (index + 1 < text.size()) {
        const auto kern = kerning_.find(pair_key(text[index], text[index + 1]));
        if (kern != kerning_.end()) advance += kern->second;
    }
    return advance * scale;
}

// Splits at newlines, then fills each line greedily with words. A max_width of zero or less turns
// wrapping off.
std::vector<FontAtlas::Line> FontAtlas::break_lines(const std::u32string& text, float scale, float max_width) const {
    std::vector<Line> lines;
    std::u32string paragraph;
    auto width_of = [this, scale](const std::u32string& line) {
        float width = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) width += advance_of(line, i, scale);
        return width;
    };
    auto flush_paragraph = [&]() {
        std::u32string line;
        std::size_t start = 0;
        // The <= lets an empty paragraph through once, so a blank line in the text still yields an
        // empty line.
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(U' ', start);
            if (end == std::u32string::npos) end = paragraph.size();
            const std::u32string word = paragraph.substr(start, end - start);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // At a limit of 100, a 60-wide line plus a space and a 50-wide word is too long, so
            // the line is stored and the word starts the next. A single word that is too wide is
            // neither split nor preceded by an empty line.
            if (!line.empty() && max_width > 0.0f && width_of(candidate) > max_width) {
                lines.push_back(Line{line, width_of(line)});
                candidate = word;
            }
            line = std::move(candidate);
            start = end + 1;
        }
        lines.push_back(Line{line, width_of(line)});
        paragraph.clear();
    };
    for (const char32_t c : text) {
        if (c == U'\n') {
            flush_paragraph();
        } else {
            paragraph.push_back(c);
        }
    }
    // The last paragraph has no newline to end it. This also means even empty text yields one
    // line, which layout needs for its size() - 1.
    flush_paragraph();
    return lines;
}

float FontAtlas::measure(std::string_view utf8, float font_pixels) const {
    float widest = 0.0f;
    for (const Line& line : break_lines(decode_utf8(utf8), font_pixels / bake_height_, 0.0f)) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

void FontAtlas::layout(std::string_view utf8, float font_pixels, const UiRect& rect, TextAlignment alignment,
                       std::vector<GlyphQuad>& out) const {
    const float scale = font_pixels / bake_height_;
    const std::vector<Line> lines = break_lines(decode_utf8(utf8), scale, rect.size.x);
    const float step = line_height(font_pixels);
    // Line steps lie between baselines, so n lines have n - 1 of them; the last adds only its own
    // ascent and descent.
    const float block = step * static_cast<float>(lines.size() - 1) + (ascent_ - descent_) * scale;

    // Relies on the enumerators running row by row from zero: 5 gives column 2 and row 1, right
    // and middle.
    const auto which = static_cast<int>(alignment);
    const int column = which % 3;  // left, centre, right
    const int row = which / 3;     // upper, middle, lower
    float top = rect.min.y;
    if (row == 1) top = rect.center().y - block * 0.5f;
    if (row == 2) top = rect.max().y - block;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float pen_x = rect.min.x;
        if (column == 1) pen_x = rect.center().x - line.width * 0.5f;
        if (column == 2) pen_x = rect.max().x - line.width;
        // Whole pixels for the start and the baseline keep the letters crisp.
        pen_x = std::round(pen_x);
        // Each baseline is rounded from its exact position, not from the previous one, so rounding
        // errors do not add up down the block.
        const float baseline = std::round(top + ascent_ * scale + step * static_cast<float>(i));
        for (std::size_t k = 0; k < line.text.size(); ++k) {
            const Glyph& g = glyph(line.text[k]);
            if (g.size.x > 0.0f) {
                const Vec2 corner(pen_x + g.offset.x * scale, baseline + g.offset.y * scale);
                // Quads are appended without clearing out, so several texts can share one vector.
                out.push_back(GlyphQuad{corner, corner + g.size * scale, g.uv_min, g.uv_max});
            }
            pen_x += advance_of(line.text, k, scale);
        }
    }
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one character, so this is room enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t value = lead;
        // 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes, which
        // UTF-8 forbids.
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            value = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            value = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            value = lead & 0x07u;
        } else if (lead >= 0x80) {
            out.push_back(0xFFFD);  // a stray continuation byte or a lead that no text uses
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, otherwise the loop below is skipped
        // and nothing is read past the end.
        bool valid = i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            value = (value << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Only the lead is skipped, so a good character after it survives: E2 41 gives U+FFFD
            // and then 'A'.
            ++i;
            continue;
        }
        out.push_back(value);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
