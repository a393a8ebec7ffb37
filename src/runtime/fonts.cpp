#include "runtime/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "runtime/glyph_atlas.h"
#include "runtime/text.h"

namespace {

struct Font {
    FT_Face face = nullptr;
    FontInfo info;
    bool thicken = false;
    bool slant = false;
    std::unordered_map<char32_t, FontGlyph> glyphs;
};

struct FontSystem {
    FT_Library library = nullptr;
    bool tried = false;
    std::vector<std::unique_ptr<Font>> fonts;
    int current = -1;

    ~FontSystem() {
        for (auto& f : fonts)
            if (f && f->face) FT_Done_Face(f->face);
        if (library) FT_Done_FreeType(library);
    }
};

FontSystem& fonts() {
    static FontSystem system;
    return system;
}

Font* font_get(int id) {
    auto& list = fonts().fonts;
    if (id < 0 || std::size_t(id) >= list.size()) return nullptr;
    return list[std::size_t(id)].get();
}

int whole_pixels(FT_Pos v) { return int((v + 32) >> 6); }

// Loads the glyph of a code point into the face's slot, with any synthetic style applied. A
// character the face lacks has no glyph: it is skipped, as wide as nothing.
bool load_slot(Font& f, char32_t code) {
    // A carriage return left in a text must not open a gap, though faces give it an advance.
    if (!f.face || code == U'\r') return false;
    FT_UInt index = FT_Get_Char_Index(f.face, FT_ULong(code));
    if (index == 0 || FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT) != 0) return false;
    if (f.slant) FT_GlyphSlot_Oblique(f.face->glyph);
    if (f.thicken) FT_GlyphSlot_Embolden(f.face->glyph);
    return true;
}

FontGlyph slot_metrics(FT_GlyphSlot slot) {
    FontGlyph g;
    g.advance = whole_pixels(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The box the rasteriser will fill: the control box rounded outwards to whole pixels.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        FT_Pos x0 = box.xMin & ~FT_Pos(63), y0 = box.yMin & ~FT_Pos(63);
        FT_Pos x1 = (box.xMax + 63) & ~FT_Pos(63), y1 = (box.yMax + 63) & ~FT_Pos(63);
        g.left = int(x0 >> 6);
        g.top = int(y1 >> 6);
        g.width = int((x1 - x0) >> 6);
        g.height = int((y1 - y0) >> 6);
    } else {
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
    }
    return g;
}

const FontGlyph& glyph(Font& f, char32_t code) {
    auto it = f.glyphs.find(code);
    if (it != f.glyphs.end()) return it->second;
    FontGlyph g;
    if (load_slot(f, code)) g = slot_metrics(f.face->glyph);
    return f.glyphs.emplace(code, g).first->second;
}

char32_t font_code_of(const Utf8Char& c) { return c.valid ? c.code : U'\uFFFD'; }

// Sums of advances per line; the widest line wins.
int text_width(Font& f, std::string_view text) {
    long long widest = 0, line = 0;
    for (std::size_t at = 0; at < text.size();) {
        Utf8Char c = utf8_char(text, at);
        at += c.size;
        if (c.valid && c.code == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += glyph(f, font_code_of(c)).advance;
    }
    return int(std::min<long long>(std::max(widest, line), 2147483647));
}

}  // namespace

int font_add(const std::string& path, int size, bool bold, bool italic, int first, int last) {
    FontSystem& sys = fonts();
    if (!sys.tried) {
        sys.tried = true;
        if (FT_Init_FreeType(&sys.library) != 0) sys.library = nullptr;
    }
    size = std::clamp(size, 1, 500);
    FT_Face face = nullptr;
    if (sys.library && !path.empty() && FT_New_Face(sys.library, path.c_str(), 0, &face) != 0) face = nullptr;
    if (face && FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 96, 96) != 0) {
        FT_Done_Face(face);
        face = nullptr;
    }
    auto f = std::make_unique<Font>();
    f->face = face;
    f->info.path = path;
    f->info.size = size;
    f->info.bold = bold;
    f->info.italic = italic;
    f->info.first = first;
    f->info.last = last;
    if (face) {
        f->thicken = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
        f->slant = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
        f->info.line_height = whole_pixels(face->size->metrics.height);
        f->info.ascent = whole_pixels(face->size->metrics.ascender);
        // Prepare the asked range, within reason: the rest loads on first use anyway.
        long long from = std::max(first, 0), to = std::min<long long>(last, 0x10FFFF);
        to = std::min(to, from + 4095);
        for (long long c = from; c <= to; ++c) glyph(*f, char32_t(c));
    } else {
        // The handle stays usable: it measures 0 and draws nothing.
        std::fprintf(stderr, "Font not loaded: %s\n", path.c_str());
        std::fflush(stderr);
    }
    sys.fonts.push_back(std::move(f));
    return int(sys.fonts.size() - 1);
}

void font_delete(int font) {
    Font* f = font_get(font);
    if (!f) return;
    glyph_atlas_font_deleted(font);
    if (f->face) FT_Done_Face(f->face);
    fonts().fonts[std::size_t(font)].reset();
    if (fonts().current == font) fonts().current = -1;
}

bool font_exists(int font) { return font_get(font) != nullptr; }

void draw_set_font(int font) { fonts().current = font; }

int draw_get_font() { return fonts().current; }

int string_width(std::string_view text) {
    Font* f = font_get(fonts().current);
    return f ? text_width(*f, text) : 0;
}

int char_width(const Utf8Char& c) {
    Font* f = font_get(fonts().current);
    return f && c.size > 0 && !(c.valid && c.code == '\n') ? glyph(*f, font_code_of(c)).advance : 0;
}

int string_height(std::string_view text) {
    Font* f = font_get(fonts().current);
    if (!f) return 0;
    long long lines = 1 + std::count(text.begin(), text.end(), '\n');
    return int(std::min<long long>(lines * f->info.line_height, 2147483647));
}

const FontInfo* font_info(int font) {
    Font* f = font_get(font);
    return f ? &f->info : nullptr;
}

const FontGlyph* font_glyph(int font, char32_t code) {
    Font* f = font_get(font);
    return f ? &glyph(*f, code) : nullptr;
}

GlyphBitmap font_glyph_bitmap(int font, char32_t code) {
    GlyphBitmap out;
    Font* f = font_get(font);
    if (!f) return out;
    out.metrics = glyph(*f, code);
    if (!load_slot(*f, code)) return out;
    FT_GlyphSlot slot = f->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.metrics.left = slot->bitmap_left;
    out.metrics.top = slot->bitmap_top;
    out.metrics.width = int(bm.width);
    out.metrics.height = int(bm.rows);
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || !bm.buffer) {
        out.metrics.width = out.metrics.height = 0;
        return out;
    }
    out.coverage.resize(std::size_t(bm.width) * bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? std::ptrdiff_t(y) * bm.pitch
                                                             : std::ptrdiff_t(bm.rows - 1 - y) * -bm.pitch);
        std::copy(row, row + bm.width, out.coverage.begin() + std::ptrdiff_t(y) * bm.width);
    }
    return out;
}
