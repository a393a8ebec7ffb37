#include "runtime/glyph_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "runtime/draw_batch.h"
#include "runtime/fonts.h"
#include "runtime/gpu_state.h"
#include "runtime/window.h"

namespace {

constexpr int page_size = 512;
// Empty texels between glyphs, so filtered sampling never reaches a neighbour.
constexpr int padding = 1;

std::vector<std::unique_ptr<FontAtlas>> atlases;

void release_pages(FontAtlas& atlas) {
    for (AtlasPage& page : atlas.pages) {
        if (!page.texture) continue;
        gpu_texture_released(page.texture);
        if (window_exists()) glDeleteTextures(1, &page.texture);
    }
    atlas.pages.clear();
    atlas.filling = 0;
    atlas.high.clear();
    std::fill(atlas.low.begin(), atlas.low.end(), AtlasGlyph{});
}

// A blank page: one red channel of coverage, read as white with that alpha.
bool add_page(FontAtlas& atlas, int width, int height) {
    AtlasPage page;
    page.width = width;
    page.height = height;
    GLint old_texture = 0, old_alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &old_alignment);
    glGenTextures(1, &page.texture);
    if (!page.texture) return false;
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> blank(std::size_t(width) * std::size_t(height), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // One level, so the page samples whatever mip-mapping the stages are set to.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, old_alignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    atlas.pages.push_back(page);
    return true;
}

// Empties every page of a full atlas so that it fills again from the first. What the batch
// holds still shows the old glyphs, so it is drawn first, and so is a frame gathered so far.
void recycle(FontAtlas& atlas) {
    if (draw_batch_pending()) draw_batch_flush();
    GLint old_texture = 0, old_alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &old_alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> blank;
    for (AtlasPage& page : atlas.pages) {
        gpu_texture_written(page.texture);
        blank.assign(std::size_t(page.width) * std::size_t(page.height), 0);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE, blank.data());
        page.shelf_x = page.shelf_y = page.shelf_height = 0;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, old_alignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    atlas.filling = 0;
    atlas.high.clear();
    std::fill(atlas.low.begin(), atlas.low.end(), AtlasGlyph{});
}

// A place for a w x h bitmap on a page: on its current shelf or a new shelf.
bool place_on(AtlasPage& page, int need_w, int need_h, int& x, int& y) {
    if (page.shelf_x + need_w > page.width) {
        page.shelf_y += page.shelf_height;
        page.shelf_x = 0;
        page.shelf_height = 0;
    }
    if (page.shelf_x + need_w > page.width || page.shelf_y + need_h > page.height) return false;
    x = page.shelf_x;
    y = page.shelf_y;
    page.shelf_x += need_w;
    page.shelf_height = std::max(page.shelf_height, need_h);
    return true;
}

// A place for a w x h bitmap: on the page being filled, the next page, or a new page; when the
// font has all the pages it may, they are emptied first.
AtlasPage* place(FontAtlas& atlas, int w, int h, int& x, int& y) {
    const int need_w = w + padding, need_h = h + padding;
    while (atlas.filling < atlas.pages.size()) {
        AtlasPage& page = atlas.pages[atlas.filling];
        if (place_on(page, need_w, need_h, x, y)) return &page;
        ++atlas.filling;
    }
    if (atlas.pages.size() >= std::size_t(glyph_atlas_page_limit)) {
        recycle(atlas);
        for (; atlas.filling < atlas.pages.size(); ++atlas.filling) {
            AtlasPage& page = atlas.pages[atlas.filling];
            if (place_on(page, need_w, need_h, x, y)) return &page;
        }
        // Larger than every page: the last page makes way for one that holds it.
        AtlasPage& last = atlas.pages.back();
        gpu_texture_released(last.texture);
        glDeleteTextures(1, &last.texture);
        atlas.pages.pop_back();
    }
    if (!add_page(atlas, std::max(page_size, need_w), std::max(page_size, need_h))) return nullptr;
    atlas.filling = atlas.pages.size() - 1;
    AtlasPage& page = atlas.pages.back();
    x = y = 0;
    page.shelf_x = need_w;
    page.shelf_height = need_h;
    return &page;
}

AtlasGlyph rasterise(FontAtlas& atlas, char32_t code) {
    AtlasGlyph g;
    g.ready = true;
    const FontGlyph* metrics = font_glyph(atlas.font, code);
    if (!metrics) return g;
    g.advance = metrics->advance;
    if (metrics->width <= 0 || metrics->height <= 0) return g;
    const GlyphBitmap bitmap = font_glyph_bitmap(atlas.font, code);
    const int w = bitmap.metrics.width, h = bitmap.metrics.height;
    if (w <= 0 || h <= 0 || bitmap.coverage.size() != std::size_t(w) * std::size_t(h)) return g;
    int x = 0, y = 0;
    AtlasPage* page = place(atlas, w, h, x, y);
    if (!page) return g;
    GLint old_texture = 0, old_alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &old_alignment);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, old_alignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(old_texture));
    g.texture = page->texture;
    g.u0 = float(x) / float(page->width);
    g.v0 = float(y) / float(page->height);
    g.u1 = float(x + w) / float(page->width);
    g.v1 = float(y + h) / float(page->height);
    g.left = bitmap.metrics.left;
    g.top = bitmap.metrics.top;
    g.width = w;
    g.height = h;
    return g;
}

}  // namespace

FontAtlas* glyph_atlas(int font) {
    if (!font_exists(font)) return nullptr;
    if (std::size_t(font) >= atlases.size()) atlases.resize(std::size_t(font) + 1);
    std::unique_ptr<FontAtlas>& atlas = atlases[std::size_t(font)];
    if (!atlas) {
        atlas = std::make_unique<FontAtlas>();
        atlas->font = font;
        atlas->low.resize(atlas_low_codes);
    }
    return atlas.get();
}

const AtlasGlyph& glyph_atlas_add(FontAtlas& atlas, char32_t code) {
    if (code < atlas.low.size()) return atlas.low[code] = rasterise(atlas, code);
    auto it = atlas.high.find(code);
    if (it != atlas.high.end()) return it->second;
    return atlas.high.emplace(code, rasterise(atlas, code)).first->second;
}

void glyph_atlas_font_deleted(int font) {
    if (font < 0 || std::size_t(font) >= atlases.size() || !atlases[std::size_t(font)]) return;
    release_pages(*atlases[std::size_t(font)]);
    atlases[std::size_t(font)].reset();
}

void glyph_atlas_context_closing() {
    for (auto& atlas : atlases)
        if (atlas) release_pages(*atlas);
}

int glyph_atlas_page_count() {
    std::size_t count = 0;
    for (auto& atlas : atlases)
        if (atlas) count += atlas->pages.size();
    return int(count);
}
