#include "runtime/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>

#include "runtime/glyph_atlas.h"
#include "runtime/text.h"

namespace {

// Where a font's glyph of a character comes from.
constexpr int from_own_face = 0;   // 1 + n: fallback font n
constexpr int from_nowhere = -1;   // drawn as nothing, 0 wide
constexpr int from_box = -2;       // no font has it: a hollow box shows it is there

struct Glyph {
    FontGlyph metrics;
    int source = from_nowhere;
    int shift = 0;  // pixels a borrowed glyph's bitmap moves right of where its face puts it
};

struct Font {
    FT_Face face = nullptr;
    FontInfo info;
    bool thicken = false;
    bool slant = false;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// A font that lends its glyphs, once per size that borrows from it. Its face is opened the first
// time a glyph is borrowed: a large collection takes a while to open, and most texts need none.
struct Fallback {
    FT_Face face = nullptr;
    std::string path;
    std::vector<std::pair<int, FT_Size>> sizes;  // points, FreeType's size object
    bool opened = false;  // tried, whether or not it opened
};

struct FontSystem {
    FT_Library library = nullptr;
    bool tried = false;
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<Fallback> fallbacks;
    int current = -1;

    ~FontSystem() {
        for (auto& f : fonts)
            if (f && f->face) FT_Done_Face(f->face);
        for (Fallback& b : fallbacks)
            if (b.face) FT_Done_Face(b.face);
        if (library) FT_Done_FreeType(library);
    }
};

FontSystem& fonts() {
    static FontSystem system;
    return system;
}

FT_Library library() {
    FontSystem& sys = fonts();
    if (!sys.tried) {
        sys.tried = true;
        if (FT_Init_FreeType(&sys.library) != 0) sys.library = nullptr;
    }
    return sys.library;
}

Font* font_get(int id) {
    auto& list = fonts().fonts;
    if (id < 0 || std::size_t(id) >= list.size()) return nullptr;
    return list[std::size_t(id)].get();
}

int whole_pixels(FT_Pos v) { return int((v + 32) >> 6); }

// Characters meant to be invisible (controls, joiners, direction marks, variation selectors):
// where no font has a glyph, a box would show something the writer never saw.
bool invisible_code(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C ||
           (c >= 0x115F && c <= 0x1160) || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// The face of a source, set to the font's size; null when it cannot be.
FT_Face source_face(const Font& f, int source) {
    if (source == from_own_face) return f.face;
    auto& list = fonts().fallbacks;
    if (source < 1 || std::size_t(source) > list.size()) return nullptr;
    Fallback& b = list[std::size_t(source - 1)];
    if (!b.opened) {
        b.opened = true;
        if (FT_New_Face(library(), b.path.c_str(), 0, &b.face) != 0) b.face = nullptr;
    }
    if (!b.face) return nullptr;
    for (auto& [points, size] : b.sizes)
        if (points == f.info.size) return FT_Activate_Size(size) == 0 ? b.face : nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(b.face, &size) != 0) return nullptr;
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(b.face, 0, FT_F26Dot6(f.info.size) * 64, 96, 96) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    b.sizes.emplace_back(f.info.size, size);
    return b.face;
}

// Loads the glyph of a code point from a source into its face's slot, with the font's
// synthetic style applied; the face, or null when it has no such glyph.
FT_Face load_slot(const Font& f, char32_t code, int source) {
    FT_Face face = source_face(f, source);
    if (!face) return nullptr;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return nullptr;
    if (f.slant) FT_GlyphSlot_Oblique(face->glyph);
    if (f.thicken) FT_GlyphSlot_Embolden(face->glyph);
    return face;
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

// The font's size in pixels at 96 dots per inch.
int em_pixels(const Font& f) { return std::max(1, (f.info.size * 96 + 36) / 72); }

// The box for a character no font has: about a capital's height, standing on the baseline.
FontGlyph box_metrics(const Font& f) {
    const int em = em_pixels(f);
    FontGlyph g;
    g.width = std::max(4, (em + 1) / 2);
    g.height = std::max(5, (em * 7 + 5) / 10);
    g.left = std::max(1, em / 12);
    g.top = g.height;
    g.advance = g.width + 2 * g.left;
    return g;
}

// Symbols and pictographs (arrows, dingbats, emoji ...): set among letters they need room of
// their own, which a borrowed face does not give them; letters of other scripts keep theirs.
bool pictograph(char32_t c) { return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF); }

// A borrowed symbol's ink fills its advance, or runs past it at a size the face was not hinted
// for: it would touch the next character and make a space after it look like none. It gets a side
// of blank pixels on either hand, as the font's own letters have, and advances by its drawn width
// and those.
void space_borrowed(const Font& f, Glyph& g) {
    FontGlyph& m = g.metrics;
    if (m.width <= 0) return;
    const int side = std::max(1, (em_pixels(f) + 8) / 16);
    g.shift = std::max(0, side - m.left);
    m.left += g.shift;
    m.advance = std::max(m.advance + g.shift, m.left + m.width + side);
}

Glyph find_glyph(Font& f, char32_t code) {
    Glyph g;
    // A carriage return left in a text must not open a gap, though faces give it an advance.
    if (!f.face || code == U'\r') return g;
    const int sources = 1 + int(fonts().fallbacks.size());
    for (int source = from_own_face; source < sources; ++source) {
        if (source > from_own_face && invisible_code(code)) break;
        if (FT_Face face = load_slot(f, code, source)) {
            g.metrics = slot_metrics(face->glyph);
            g.source = source;
            if (source > from_own_face && pictograph(code)) space_borrowed(f, g);
            return g;
        }
    }
    if (!invisible_code(code)) {
        g.metrics = box_metrics(f);
        g.source = from_box;
    }
    return g;
}

const Glyph& glyph(Font& f, char32_t code) {
    auto it = f.glyphs.find(code);
    if (it != f.glyphs.end()) return it->second;
    return f.glyphs.emplace(code, find_glyph(f, code)).first->second;
}

// Fallbacks change what a character looks like: every glyph is looked up again.
void forget_glyphs() {
    auto& list = fonts().fonts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->glyphs.clear();
        glyph_atlas_font_deleted(int(i));
    }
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
        line += glyph(f, font_code_of(c)).metrics.advance;
    }
    return int(std::min<long long>(std::max(widest, line), 2147483647));
}

}  // namespace

bool font_fallback_add(const std::string& path) {
    // Only asked whether the file is a font FreeType reads, which costs a glance at its header.
    FT_Face probe = nullptr;
    if (!library() || path.empty() || FT_New_Face(library(), path.c_str(), -1, &probe) != 0) return false;
    FT_Done_Face(probe);
    fonts().fallbacks.push_back(Fallback{nullptr, path, {}, false});
    forget_glyphs();
    return true;
}

void font_fallback_clear() {
    for (Fallback& b : fonts().fallbacks)
        if (b.face) FT_Done_Face(b.face);
    fonts().fallbacks.clear();
    forget_glyphs();
}

int font_add(const std::string& path, int size, bool bold, bool italic, int first, int last) {
    FontSystem& sys = fonts();
    size = std::clamp(size, 1, 500);
    FT_Face face = nullptr;
    if (library() && !path.empty() && FT_New_Face(sys.library, path.c_str(), 0, &face) != 0) face = nullptr;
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
    return f && c.size > 0 && !(c.valid && c.code == '\n') ? glyph(*f, font_code_of(c)).metrics.advance : 0;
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
    return f ? &glyph(*f, code).metrics : nullptr;
}

GlyphBitmap font_glyph_bitmap(int font, char32_t code) {
    GlyphBitmap out;
    Font* f = font_get(font);
    if (!f) return out;
    const Glyph& g = glyph(*f, code);
    out.metrics = g.metrics;
    if (g.source == from_box) {
        const int w = g.metrics.width, h = g.metrics.height;
        out.coverage.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) out.coverage[std::size_t(y * w + x)] = 255;
        return out;
    }
    FT_Face face = g.source >= from_own_face ? load_slot(*f, code, g.source) : nullptr;
    if (!face) return out;
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.metrics.left = slot->bitmap_left + g.shift;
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
