// Glyph atlases: each font keeps its glyphs rasterised once, on first use, in textures of its
// own (white, the coverage as alpha, so the draw colour tints them), a new page when one is
// full. Looking a glyph up again costs an array index for the first 1024 code points.
// A font keeps at most glyph_atlas_page_limit pages: when they are full (a text of thousands of
// different characters), what was batched is drawn, the pages are emptied and the glyphs are
// rasterised again as they are next asked for.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

struct AtlasGlyph {
    bool ready = false;
    unsigned texture = 0;  // 0 for a glyph without pixels (a space, or one drawn as nothing)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap's box from the pen: `left` pixels right of it and `top` pixels above the baseline.
    int left = 0, top = 0, width = 0, height = 0;
    int advance = 0;
};

struct AtlasPage {
    unsigned texture = 0;
    int width = 0, height = 0;
    int shelf_x = 0, shelf_y = 0, shelf_height = 0;  // where the next glyph goes
};

struct FontAtlas {
    int font = -1;
    std::vector<AtlasGlyph> low;  // by code point below low_codes
    std::unordered_map<char32_t, AtlasGlyph> high;
    std::vector<AtlasPage> pages;
    std::size_t filling = 0;  // the page new glyphs go to
};

constexpr char32_t atlas_low_codes = 1024;
constexpr int glyph_atlas_page_limit = 4;

// The atlas of a font; null for a font that does not exist.
FontAtlas* glyph_atlas(int font);
// The glyph of a code point, rasterised into the atlas when first asked. Needs the GL context.
const AtlasGlyph& glyph_atlas_add(FontAtlas& atlas, char32_t code);
inline const AtlasGlyph& glyph_atlas_glyph(FontAtlas& atlas, char32_t code) {
    if (code < atlas.low.size() && atlas.low[code].ready) return atlas.low[code];
    return glyph_atlas_add(atlas, code);
}

// The font goes: its pages are freed.
void glyph_atlas_font_deleted(int font);
// The textures go with the GL context; glyphs are rasterised again in the next one.
void glyph_atlas_context_closing();
// Pages in use over all fonts, for tests.
int glyph_atlas_page_count();
