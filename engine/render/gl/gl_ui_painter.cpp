/*
 * Draws a frame's UI items, in list order, as quads gathered into one vertex buffer and cut into
 * batches that share their GL state. For each item the draw pass sets the current tint, depth and
 * depth-test flag, opens or extends a batch, then adds quads to it; the order matters because
 * later steps read what earlier ones left. Solid items first stamp their place into the depth
 * buffer, so pixels of earlier items beneath them can be skipped. The vertices go up once, after
 * the last item.
 */
#include "engine/render/gl/gl_ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/render/gl/gl_shaders.h"
#include "engine/render/veil_fold.h"

namespace engine {

GlUiPainter::GlUiPainter(FontAtlas font)
    : font_(std::move(font)),
      sprite_program_("ui sprite", gl_shaders::ui_vertex, gl_shaders::ui_sprite_fragment.c_str()),
      plain_program_("ui plain", gl_shaders::ui_vertex, gl_shaders::ui_plain_fragment),
      text_program_("ui text", gl_shaders::ui_vertex, gl_shaders::ui_text_fragment.c_str()),
      layouts_(font_) {
    glGenTextures(1, &atlas_texture_);
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    // Rows of one-byte texels need not be a multiple of four bytes long, which GL's default
    // alignment would assume.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up as stored (top first): the glyphs' texture coordinates count from the top too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.texels().data());
    font_.let_go_of_texels();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, depth)));
    glBindVertexArray(0);
}

GlUiPainter::~GlUiPainter() {
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteTextures(1, &atlas_texture_);
}

void GlUiPainter::draw(const std::vector<const DrawItem*>& items, const std::vector<UiSolid>& solids, int width,
                       int height, GlTextureCache& textures, const UiTextureMap& ui_textures, const UiTints& tints) {
    if (items.empty()) return;
    // add_quad winds its triangles clockwise in the window, which GL by default takes for back
    // faces.
    glDisable(GL_CULL_FACE);
    hide_under_solids(solids, items.size(), width, height);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 =
    // 1.0, where the colour's factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    for (GlProgram* program : {&text_program_, &plain_program_, &sprite_program_}) {
        program->use();
        program->set("u_screen_size", Vec2(static_cast<float>(width), static_cast<float>(height)));
        if (program != &plain_program_) program->set("u_texture", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);

    vertices_.clear();
    batches_.clear();
    const UiRect screen{Vec2(0.0f), Vec2(static_cast<float>(width), static_cast<float>(height))};
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem* item = items[index];
        if (item->clip.empty() || item->colour.a <= 0.0f) continue;
        // Folded into the tint of everything drawn before it.
        if (tints.per_item && is_veil(*item, screen)) continue;
        tint_ = tints.per_item ? (*tints.per_item)[index] : tints.all;
        // The index counts skipped items too, as solid.item does, so both depth formulas speak of
        // the same positions.
        depth_ = item_depth(index, items.size());
        if (item->kind == DrawKind::text) {
            const auto& glyphs = layouts_.get(item->object, item->text, item->font_size, item->rect, item->alignment);
            UiRect letters;
            for (const GlyphQuad& glyph : glyphs) letters = bounding(letters, UiRect{glyph.min, glyph.max - glyph.min});
            const UiRect drawn = letters.intersect(item->clip);
            if (under_later_solid(index, drawn, solids, height)) continue;
            depth_tested_ = meets_later_solid(index, drawn, solids, height);
            start_batch(atlas_texture_, Look::text, item->clip);
            for (const GlyphQuad& glyph : glyphs) add_quad(glyph.min, glyph.max, glyph.uv_min, glyph.uv_max, item->colour);
        } else {
            const UiRect drawn = item->rect.intersect(item->clip);
            if (under_later_solid(index, drawn, solids, height)) continue;
            depth_tested_ = meets_later_solid(index, drawn, solids, height);
            TextureHandle sprite;
            if (!item->texture.empty()) {
                const auto found = ui_textures.find(item->texture);
                if (found != ui_textures.end()) sprite = found->second;
            }
            // No texture draws the cache's white texel: the colour alone, with no sample to take.
            const GLuint white = textures.get(TextureHandle());
            start_batch(sprite ? textures.get(sprite) : white, sprite ? Look::sprite : Look::plain, item->clip,
                        !sprite && item->colour.a >= 1.0f);
            add_sprite(*item, white);
        }
        // start_batch closes a batch only when another call follows, so the item's last one is
        // closed here: a panel with a plain middle may have opened two.
        batches_.back().count = vertices_.size() - batches_.back().first;
    }
    if (!vertices_.empty()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        for (const Batch& batch : batches_) draw_batch(batch, height);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Gives each solid's rectangle a depth between that of the item itself and of the one before it,
// so GL_LEQUAL rejects earlier items there and passes the solid and later ones.
void GlUiPainter::hide_under_solids(const std::vector<UiSolid>& solids, std::size_t item_count, int width, int height) {
    glDepthMask(GL_FALSE);
    if (solids.empty()) {
        glDisable(GL_DEPTH_TEST);
        return;
    }
    // The cameras are done with the depth: start it behind every item, then nearer where each
    // solid item is, later ones over earlier ones.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // A clear overwrites without comparing, so solids have to come in rising item order: a lower
    // item after a higher one would push the depth back where they overlap.
    for (const UiSolid& solid : solids) {
        glScissor(solid.rect.x, solid.rect.y, solid.rect.width, solid.rect.height);
        // With 3 items, a solid at index 1 clears to (3 - 1) / 4 = 0.5; item 0 sits at 0.625 and
        // fails there, while item 1 at 0.375 and item 2 at 0.125 pass.
        glClearDepth(static_cast<double>(item_count - solid.item) / static_cast<double>(item_count + 1));
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepth(1.0);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

namespace {

/// A solid item's rectangle in window pixels from the top, as items count them.
UiRect from_top(const PixelRect& r, int height) {
    // GL counts y from the bottom: in a window 720 high, y 100 and height 50 give a top of 720 -
    // 100 - 50 = 570.
    return UiRect{Vec2(static_cast<float>(r.x), static_cast<float>(height - r.y - r.height)),
                  Vec2(static_cast<float>(r.width), static_cast<float>(r.height))};
}

}  // namespace

// True only when one solid alone covers the whole rectangle; an item hidden by two side by side is
// still drawn. An empty rectangle counts as uncovered.
bool GlUiPainter::under_later_solid(std::size_t index, const UiRect& drawn, const std::vector<UiSolid>& solids,
                                    int height) {
    if (drawn.empty()) return false;
    return std::any_of(solids.begin(), solids.end(), [&](const UiSolid& solid) {
        const UiRect r = from_top(solid.rect, height);
        return solid.item > index && drawn.min.x >= r.min.x && drawn.max().x <= r.max().x && drawn.min.y >= r.min.y &&
               drawn.max().y <= r.max().y;
    });
}

bool GlUiPainter::meets_later_solid(std::size_t index, const UiRect& drawn, const std::vector<UiSolid>& solids,
                                    int height) {
    return std::any_of(solids.begin(), solids.end(), [&](const UiSolid& solid) {
        return solid.item > index && !drawn.intersect(from_top(solid.rect, height)).empty();
    });
}

// The half step puts an item strictly between the clear values of solids at its own index and the
// next, away from rounding ties. The result runs from -1 to 1 as clip space does: index 1 of 3
// gives 1.5 / 4 = 0.375, then -0.25.
float GlUiPainter::item_depth(std::size_t index, std::size_t count) {
    const double window = (static_cast<double>(count - index) - 0.5) / static_cast<double>(count + 1);
    return static_cast<float>(window * 2.0 - 1.0);
}

// An empty rectangle adds nothing, so its position can't stretch the result and draw may start
// from one. (10, 10) to (20, 20) with (15, 5) to (30, 12) gives corner (10, 5) and size (20, 15).
UiRect GlUiPainter::bounding(const UiRect& a, const UiRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const Vec2 low = glm::min(a.min, b.min);
    return UiRect{low, glm::max(a.max(), b.max()) - low};
}

// Extends the last batch when texture, look, clip, tint and both flags match, else opens one. Only
// the last is compared: joining an older one would draw quads out of order and change what they
// blend over.
void GlUiPainter::start_batch(GLuint texture, Look look, const UiRect& clip, bool opaque) {
    // Plain colour costs a software rasteriser no more than the depth test would spare it (a panel's
    // middle, under its buttons); the solid drawn later covers what it should have hidden.
    const bool depth_tested = depth_tested_ && look != Look::plain;
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        last.count = vertices_.size() - last.first;
        if (last.texture == texture && last.look == look && last.clip == clip && last.opaque == opaque &&
            last.tint == tint_ && last.depth_tested == depth_tested) {
            return;
        }
    }
    batches_.push_back(Batch{texture, look, clip, opaque, depth_tested, tint_, vertices_.size(), 0});
}

void GlUiPainter::draw_batch(const Batch& batch, int height) {
    // A text without glyphs opens a batch but adds no vertices.
    if (batch.count == 0) return;
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    if (batch.opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    if (batch.depth_tested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    GlProgram& program = batch.look == Look::sprite ? sprite_program_
                         : batch.look == Look::plain ? plain_program_
                                                     : text_program_;
    program.use();
    // Plain vertices already carry their tint, and their shader has no such uniform.
    if (batch.look != Look::plain) program.set("u_tint", batch.tint.packed());
    // Rounds the clip outwards so partly covered pixels stay: y from 10.3 to 20.6 becomes 10 to
    // 21, and in a window 720 high the scissor starts 699 from the bottom, 11 high.
    const int x0 = static_cast<int>(std::floor(batch.clip.min.x));
    const int y0 = static_cast<int>(std::floor(batch.clip.min.y));
    const int x1 = static_cast<int>(std::ceil(batch.clip.max().x));
    const int y1 = static_cast<int>(std::ceil(batch.clip.max().y));
    glScissor(x0, height - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
}

// Needs an open batch, whose look decides whether the colour is tinted here. uv_min belongs to the
// top left corner and need not hold the smaller v.
void GlUiPainter::add_quad(const Vec2& min, const Vec2& max, const Vec2& uv_min, const Vec2& uv_max,
                           const Vec4& given) {
    const Vec4 colour = batches_.back().look == Look::plain ? plain_tinted(given) : given;
    const Vertex top_left{min, uv_min, colour, depth_};
    const Vertex top_right{{max.x, min.y}, {uv_max.x, uv_min.y}, colour, depth_};
    const Vertex bottom_right{max, uv_max, colour, depth_};
    const Vertex bottom_left{{min.x, max.y}, {uv_min.x, uv_max.y}, colour, depth_};
    vertices_.insert(vertices_.end(), {top_left, top_right, bottom_right, top_left, bottom_right, bottom_left});
}

void GlUiPainter::add_sprite(const DrawItem& item, GLuint white) {
    // Textures are stored bottom row first, so the top of the quad takes v = 1.
    if (item.border.x <= 0.0f && item.border.y <= 0.0f) {
        add_quad(item.rect.min, item.rect.max(), Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f), item.colour);
        return;
    }
    // Nine quads: the corners keep their size, the edges stretch along themselves, the middle both ways.
    const Vec2 min = item.rect.min;
    const Vec2 max = item.rect.max();
    // With x from 100 to 300 and a border of 20 the cuts fall at 100, 120, 280 and 300. A zero
    // border on one axis leaves its outer quads without area, and they draw nothing.
    const float xs[] = {min.x, min.x + item.border.x, max.x - item.border.x, max.x};
    const float ys[] = {min.y, min.y + item.border.y, max.y - item.border.y, max.y};
    const float us[] = {0.0f, item.border_uv.x, 1.0f - item.border_uv.x, 1.0f};
    const float vs[] = {1.0f, 1.0f - item.border_uv.y, item.border_uv.y, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && item.plain_middle) continue;
            add_quad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                     {us[column + 1], vs[row + 1]}, item.colour);
        }
    }
    if (!item.plain_middle) return;
    // Most of a large panel: its colours alone shade it, a fraction of a sample's cost to a software
    // rasteriser, and a middle with nothing to show is not drawn at all.
    const Vec4 top = item.colour * item.plain_middle->top;
    const Vec4 bottom = item.colour * item.plain_middle->bottom;
    // Leaving before start_batch keeps the border's batch last, so the next item may still join
    // it.
    if (top.a <= 0.0f && bottom.a <= 0.0f) return;
    start_batch(white, Look::plain, item.clip, top.a >= 1.0f && bottom.a >= 1.0f);
    add_quad({xs[1], ys[1]}, {xs[2], ys[2]}, Vec2(0.0f), Vec2(0.0f), top);
    // The lower corners take the lower colour: the quad runs top left, top right, bottom right,
    // top left, bottom right, bottom left.
    for (const std::size_t corner : {vertices_.size() - 4, vertices_.size() - 2, vertices_.size() - 1}) {
        // Of 60 vertices the quad's are 54 to 59, and 56, 58 and 59 are its lower corners.
        // add_quad tinted only the upper colour, so the lower one is tinted here.
        vertices_[corner].colour = plain_tinted(bottom);
    }
}

}  // namespace engine
