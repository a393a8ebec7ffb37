/*
 * Maps icon ids and names to font glyphs and draws those glyphs into the frames of one sprite. A
 * single constant table feeds both the lookups and the strip, and an icon's id is also its frame
 * number, so the two agree without a second list. icon_strip_make loads the font, copies the
 * glyphs' coverage into images in memory, and gives the font back before the sprite's index is
 * returned.
 */
#include "view/icons.h"

#include <array>
#include <vector>

#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/images.h"
#include "runtime/sprites.h"

namespace {

// Glyph names and code points as the font's style sheet gives them (Material Design Icons 1.6.50).
constexpr InterfaceIcon icons[] = {
        {icon_new, "icon_new", "note-plus-outline", 0xF39D},
        {icon_open, "icon_open", "folder", 0xF24B},
        {icon_info, "icon_info", "information-outline", 0xF2FD},
        {icon_close, "icon_close", "close", 0xF156},
        {icon_save, "icon_save", "content-save", 0xF193},
        {icon_save_as, "icon_save_as", "content-save-all", 0xF194},
        {icon_import, "icon_import", "import", 0xF2FA},
        {icon_settings, "icon_settings", "settings", 0xF493},
        {icon_help, "icon_help", "help-circle-outline", 0xF625},
        {icon_arrow, "icon_arrow", "chevron-right", 0xF142},
        {icon_block, "icon_block", "cube-outline", 0xF1A7},
        {icon_add_block, "icon_add_block", "cube", 0xF1A6},
        {icon_plane, "icon_plane", "crop-square", 0xF1A2},
        {icon_add_plane, "icon_add_plane", "shape-square-plus", 0xF660},
        {icon_plane_3d, "icon_plane_3d", "layers", 0xF328},
        {icon_add_plane_3d, "icon_add_plane_3d", "layers", 0xF328},
        {icon_part, "icon_part", "folder-outline", 0xF256},
        {icon_edit, "icon_edit", "pencil", 0xF3EB},
        {icon_delete, "icon_delete", "delete", 0xF1C0},
        {icon_copy, "icon_copy", "content-copy", 0xF18F},
        {icon_paste, "icon_paste", "content-paste", 0xF192},
        {icon_reset, "icon_reset", "backup-restore", 0xF06F},
        {icon_snap, "icon_snap", "magnet", 0xF347},
        {icon_shown, "icon_shown", "eye", 0xF208},
        {icon_hidden, "icon_hidden", "eye-off", 0xF209},
        {icon_link, "icon_link", "link-variant", 0xF339},
        {icon_unlocked, "icon_unlocked", "lock-open", 0xF33F},
        {icon_locked, "icon_locked", "lock", 0xF33E},
        {icon_uv_editor, "icon_uv_editor", "vector-rectangle", 0xF5C6},
        {icon_add_part, "icon_add_part", "folder-plus", 0xF257},
        {icon_pin, "icon_pin", "pin", 0xF403},
        {icon_undo, "icon_undo", "undo", 0xF54C},
        {icon_redo, "icon_redo", "redo", 0xF44E},
        {icon_add, "icon_add", "plus", 0xF415},
        {icon_refresh, "icon_refresh", "refresh", 0xF450},
        {icon_success, "icon_success", "check-circle", 0xF5E0},
        {icon_texture, "icon_texture", "image", 0xF2E9},
        {icon_tool_pivot, "icon_tool_pivot", "crosshairs", 0xF1A3},
        {icon_tool_move, "icon_tool_move", "cursor-move", 0xF1B6},
        {icon_tool_rotate, "icon_tool_rotate", "rotate-3d", 0xF464},
        {icon_sort_descending, "icon_sort_descending", "sort-descending", 0xF4BD},
        {icon_sort_ascending, "icon_sort_ascending", "sort-ascending", 0xF4BC},
        {icon_warning, "icon_warning", "alert", 0xF026},
        {icon_tab_close, "icon_tab_close", "window-close", 0xF5AD},
        {icon_collapse, "icon_collapse", "tune", 0xF62E},
        {icon_color, "icon_color", "eyedropper-variant", 0xF20B},
        {icon_hidden_inherited, "icon_hidden_inherited", "minus", 0xF374},
        {icon_tool_scale, "icon_tool_scale", "arrow-expand", 0xF616},
        {icon_tool_select, "icon_tool_select", "cursor-default", 0xF1B4},
        {icon_recent, "icon_recent", "history", 0xF2DA},
        {icon_template, "icon_template", "file-document", 0xF219},
        {icon_tool_transform, "icon_tool_transform", "move-resize", 0xF655},
        {icon_error, "icon_error", "alert-circle", 0xF028},
        {icon_cut, "icon_cut", "content-cut", 0xF190},
        {icon_replace, "icon_replace", "swap-horizontal", 0xF4E1},
        {icon_collapse_all, "icon_collapse_all", "unfold-less", 0xF54E},
        {icon_expand_all, "icon_expand_all", "unfold-more", 0xF54F},
        {icon_overlay, "icon_overlay", "grid", 0xF2C1},
        {icon_donate, "icon_donate", "heart", 0xF2D1},
        {icon_category_copy, "icon_category_copy", "content-duplicate", 0xF191},
        {icon_category_paste, "icon_category_paste", "clipboard-arrow-down", 0xF14A},
        {icon_category_reset, "icon_category_reset", "replay", 0xF459},
        {icon_colorpicker, "icon_colorpicker", "palette", 0xF3D8},
};

// Width and height of a frame in pixels; it has to agree with the size icon_points gives, or
// glyphs would be cut off or sit off centre.
constexpr int icon_side = 24;
// At 96 pixels per inch, 18 points make the 24-pixel em square the icons are drawn on.
constexpr int icon_points = 18;

}  // namespace

// The span, like the pointers icon_find returns, refers to the constant table itself, so it stays
// valid for the whole run and is not to be freed.
std::span<const InterfaceIcon> interface_icons() { return icons; }

// Searches row by row because ids have gaps and are no table index: icon_arrow is 17 but stands at
// index 9. The first match wins.
const InterfaceIcon* icon_find(int id) {
    for (const InterfaceIcon& icon : icons)
        if (icon.id == id) return &icon;
    return nullptr;
}

// Compares the name column, such as "icon_close", and not the glyph's name; the match is exact,
// including case.
const InterfaceIcon* icon_find(std::string_view name) {
    for (const InterfaceIcon& icon : icons)
        if (icon.name == name) return &icon;
    return nullptr;
}

// Gives a new sprite on each call, so the caller has to keep its index. The number of frames stays
// the same whatever the font yields, as they are all allocated before any glyph is read.
int icon_strip_make() {
    const int font = font_add(working_directory + "Data/Fonts/icons.ttf", icon_points, false, false, 0, 0);
    const FontInfo* info = font_info(font);
    // The em square's top lies the font's ascent above the baseline.
    const int ascent = info ? info->ascent : 0;
    Image blank;
    blank.width = blank.height = icon_side;
    // Four bytes a pixel, all zero, is fully transparent: 24 * 24 * 4 = 2304 bytes. Frames whose
    // number no icon has, such as 0 and 5, stay like this.
    blank.pixels.assign(std::size_t(icon_side) * icon_side * 4, 0);
    std::vector<Image> frames(icon_strip_frames, blank);
    for (const InterfaceIcon& icon : icons) {
        const GlyphBitmap glyph = font_glyph_bitmap(font, icon.code);
        const FontGlyph& m = glyph.metrics;
        // The copy below reads width * height bytes of coverage, so a glyph with any other amount
        // is passed over and its frame stays empty. A glyph of size 0 by 0 passes and copies
        // nothing.
        if (glyph.coverage.size() != std::size_t(m.width) * std::size_t(m.height)) continue;
        // Not range-checked: a new id has to be below icon_strip_frames, so raise that constant
        // together with the highest id.
        Image& frame = frames[std::size_t(icon.id)];
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                // Moves from glyph to frame coordinates, where y runs down from the em square's
                // top. With an ascent of 21 and a top of 19, the glyph's first row goes to frame
                // row 2.
                const int fx = m.left + x, fy = ascent - m.top + y;
                // Parts of a glyph reaching past the frame are cut off; without the test they
                // would land in a neighbouring row or outside the buffer.
                if (fx < 0 || fy < 0 || fx >= icon_side || fy >= icon_side) continue;
                // Rows follow each other without padding: fx = 3, fy = 2 begins at byte (2 * 24 +
                // 3) * 4 = 204.
                std::uint8_t* p = frame.pixels.data() + (std::size_t(fy) * icon_side + std::size_t(fx)) * 4;
                // Colour is full white even where coverage is partial, so soft edges differ in
                // alpha alone and do not darken.
                p[0] = p[1] = p[2] = 255;
                p[3] = glyph.coverage[std::size_t(y) * std::size_t(m.width) + std::size_t(x)];
            }
    }
    // The frames hold their own pixels by now, so the font is no longer needed.
    font_delete(font);
    return sprite_create_from_frames(frames, icon_side / 2, icon_side / 2);
}
